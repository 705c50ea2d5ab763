/*
 * Turns a Figure into the text of a gnuplot script that draws the same plot twice, as PNG and as
 * SVG. Free text goes through quoted, numbers through datablock, and script_text puts the pieces
 * in the order gnuplot needs: data, shared frame, the figure's own settings, then the output.
 */
#include "rcplot/script.h"

#include "common/stop.h"
#include "rcplot/markup.h"

namespace rcplot {

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    // Where char is signed, the bytes of UTF-8 characters are negative and would pass for control
    // characters without this cast.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\'')
      q += "''";
    else if (u < 0x20 || u == 0x7f)
      q += ' ';
    else
      q += c;
  }
  return q + "'";
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string s;
  // The line end stands in double quotes because gnuplot does not interpret \n inside single ones.
  for (size_t i = 0; i < lines.size(); ++i) s += (i == 0 ? "" : ".\"\\n\".") + quoted(lines[i]);
  return s.empty() ? "''" : s;
}

std::string datablock(const std::string& name, const std::vector<std::vector<double>>& rows) {
  std::string s = "$" + name + " << EOD\n";
  for (const std::vector<double>& row : rows) {
    // Six significant digits are kept: 72.102 stays as it is, 1234567 becomes 1.23457e+06.
    for (size_t k = 0; k < row.size(); ++k) s += common::format(k == 0 ? "%.6g" : " %.6g", row[k]);
    s += "\n";
  }
  return s + "EOD\n";
}

namespace {

// "plot A, \\\n     B": one element a line, so that each can be restyled on its own.
std::string plot_command(const std::vector<std::string>& elements) {
  std::string s = "plot ";
  // The backslash must be the last character of its line for gnuplot to read on.
  for (size_t i = 0; i < elements.size(); ++i) s += (i == 0 ? "" : ", \\\n     ") + elements[i];
  return s + "\n";
}

}  // namespace

std::string script_text(const Figure& f) {
  std::string s;
  s += "# gnuplot script written by rcplot for " + quoted(f.source) + ".\n";
  s +=
      "# Restyle it here and re-draw in this folder with: gnuplot " + quoted(f.stem + ".gp") + "\n";
  s += "# It writes " + quoted(f.stem + ".png") + " and " + quoted(f.stem + ".svg") + ".\n\n";
  s += f.data + "\n";
  s += "set encoding utf8\n";
  s += "set title " + joined_lines(f.title) + " font ',13'\n";
  s += "set xlabel " + quoted(f.xlabel) + " font ',12'\n";
  s += "set ylabel " + quoted(f.ylabel) + " font ',12'\n";
  s += "set grid xtics ytics lt 1 lw 1 lc rgb '#c8c8c8'\n";
  s += "set border lw 1.2\n";
  s += "set tics out nomirror\n";
  // Placed after the shared frame, so that a figure's settings can override it, and before the
  // first plot, which they must affect.
  s += f.settings + "\n";
  // The font by its fontconfig name: it has the Chinese and Japanese characters of member names.
  s += common::format("set terminal pngcairo noenhanced size %d,%d font '%s,10'\n", f.width,
                      f.height, kCjkFont);
  s += "set output " + quoted(f.stem + ".png") + "\n";
  s += plot_command(f.plots);
  s += common::format("set terminal svg noenhanced size %d,%d font '%s,10' background '#ffffff'\n",
                      f.width, f.height, kCjkFont);
  s += "set output " + quoted(f.stem + ".svg") + "\n";
  // Repeats the plot command for the SVG terminal set just above.
  s += "replot\n";
  // Closes the SVG file, so that it is completely written.
  s += "unset output\n";
  return s;
}

}  // namespace rcplot

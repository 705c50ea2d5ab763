// Writing gnuplot plot scripts: quoting of text and the frame every figure shares.
#pragma once

#include <string>
#include <vector>

namespace rcplot {

// `text` as a gnuplot single-quoted string: taken literally by gnuplot (no escapes, no command
// substitution, no macros); a quote is written twice. Line ends and other control characters are
// written as blanks, so the string always stays on one script line.
std::string quoted(const std::string& text);

// Lines of a title as one gnuplot string expression ('line 1'."\n".'line 2').
std::string joined_lines(const std::vector<std::string>& lines);

// One figure: a script that draws the same plot as PNG (pngcairo) and SVG (svg).
struct Figure {
  std::string stem;    // output file name without extension and folder: "S1.sum" gives S1.sum.png
  std::string source;  // name of the file drawn, for the script's heading
  std::vector<std::string> title;  // title lines
  std::string xlabel, ylabel;      // axis titles with units
  std::string data;                // datablocks ($name << EOD ... EOD)
  std::string settings;            // ranges, labels, key
  std::vector<std::string> plots;  // the elements of the plot command, one a script line
  int width = 1200;                // picture size, pixels
  int height = 800;
};

// The script text of a figure. Its output files are named by `stem` alone, relative to the
// folder gnuplot runs in: the script's own folder.
std::string script_text(const Figure& f);

// A datablock of numeric rows: "$name << EOD", the rows, "EOD".
std::string datablock(const std::string& name, const std::vector<std::vector<double>>& rows);

}  // namespace rcplot

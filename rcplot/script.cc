/*
 * Turns a chart into the text of a gnuplot script that draws it twice, as PNG and as SVG.
 * script_text gathers lines and marks of the same look into groups, writes each group as a
 * datablock, then the settings, and last the plot command that refers to the blocks by name. Text
 * from outside passes through quoted() when its bytes must be kept, as in file names, and through
 * shown() when it appears in the picture. Nothing is run or written to disk here; the result is
 * one string.
 */
#include "rcplot/script.h"

#include <algorithm>

#include "common/stop.h"
#include "rcplot/curves.h"
#include "rcplot/markup.h"

namespace rcplot {

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    // Where char is signed, the bytes of UTF-8 characters are negative and would pass the test
    // below 0x20; without the cast they would be turned into blanks.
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

std::string shown(const std::string& text) {
  std::string t;
  t.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // A length of 0 marks a byte that starts no valid character. Only that byte is replaced, and
    // reading resumes at the next one, so valid text after it is kept.
    size_t len = utf8_length(text, i);
    if (len == 0) {
      t += '?';
      ++i;
      continue;
    }
    // The test looks at the output written so far, not at the input, so it sees exactly the
    // characters that will stand before the ">".
    if (len == 1 && text[i] == '>' && t.size() >= 2 && t.compare(t.size() - 2, 2, "]]") == 0)
      t += "\xe2\x80\x8b";  // U+200B ZERO WIDTH SPACE
    t.append(text, i, len);
    i += len;
  }
  // Quoting comes last, so that quotes and control characters in the repaired text are still
  // handled.
  return quoted(t);
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string s;
  // The line break stands in double quotes because gnuplot takes \n literally in single quotes.
  // Lines A and B give 'A'."\n".'B'.
  for (size_t i = 0; i < lines.size(); ++i) s += (i == 0 ? "" : ".\"\\n\".") + shown(lines[i]);
  return s.empty() ? "''" : s;
}

std::string datablock(const std::string& name, const std::vector<std::vector<double>>& rows) {
  std::string s = "$" + name + " << EOD\n";
  for (const std::vector<double>& row : rows) {
    // Values keep six significant digits, so 1234567 is written as 1.23457e+06.
    for (size_t k = 0; k < row.size(); ++k) s += common::format(k == 0 ? "%.6g" : " %.6g", row[k]);
    s += "\n";
  }
  return s + "EOD\n";
}

namespace {

// "plot A, \\\n     B": one element a line, so that each can be restyled on its own.
std::string plot_command(const std::vector<std::string>& elements) {
  std::string s = "plot ";
  for (size_t i = 0; i < elements.size(); ++i) s += (i == 0 ? "" : ", \\\n     ") + elements[i];
  return s + "\n";
}

const char* dash_type(Dash d) {
  // The results go into the script unquoted: a bracketed pair is a dash length and a gap length,
  // and 1 is the solid line.
  switch (d) {
    case Dash::dashed:
      return "(8,5)";
    case Dash::dotted:
      return "(2,3)";
    case Dash::solid:
      break;
  }
  return "1";
}

// gnuplot's point type of a mark shape, 0 for none.
int point_type(MarkShape shape, bool filled) {
  // In gnuplot's numbering the filled form of a shape is its open form plus one, such as 4 and 5
  // for the square. A ring stays open whatever `filled` says.
  switch (shape) {
    case MarkShape::dot:
      return filled ? 7 : 6;
    case MarkShape::ring:
      return 6;
    case MarkShape::triangle:
      return filled ? 9 : 8;
    case MarkShape::square:
      return filled ? 5 : 4;
    case MarkShape::diamond:
      return filled ? 13 : 12;
    case MarkShape::triangle_down:
      return filled ? 11 : 10;
    case MarkShape::none:
      break;
  }
  return 0;
}

std::string point_style(int pt, bool large, const std::string& colour) {
  return common::format("pt %d ps %s%s lc rgb %s", pt, large ? "2.6" : "1.4", large ? " lw 2" : "",
                        quoted(colour).c_str());
}

std::string xy_row(const ChartPoint& p) { return common::format("%.6g %.6g\n", p.x, p.y); }

// An axis range: the chart's own, or from the data (from 0 unless a value lies below it).
std::string range(const ChartAxis& a, double data_min) {
  // A range counts as given only when max is above min; otherwise gnuplot scales the axis from the
  // data. With from_zero set, a smallest value of 0 gives [0:*], and -3 gives [*:*] so that the
  // negative part is not cut off.
  if (a.max > a.min) return common::format("[%.6g:%.6g]", a.min, a.max);
  return a.from_zero && data_min >= 0 ? "[0:*]" : "[*:*]";
}

// The lines of one look (colour, width, dash, dots) drawn as one element of the plot command,
// each line a stretch of its datablock; the first label among them names them in the key.
struct LineGroup {
  // Points into the chart being drawn, so a group must not outlive that chart.
  const ChartLine* look = nullptr;
  std::string label, rows;
};

struct MarkGroup {
  const ChartMark* look = nullptr;
  std::string rows;
};

}  // namespace

// The order of the text is part of the result: datablocks must be defined before the plot command
// names them, and the settings must stand before it to take effect.
std::string script_text(const Figure& f) {
  const Chart& c = f.chart;
  std::string s;
  // Quoting matters even in a comment: a line break in the name would end the comment and make the
  // rest a command.
  s += "# gnuplot script written by rcplot for " + quoted(f.source) + ".\n";
  s +=
      "# Restyle it here and re-draw in this folder with: gnuplot " + quoted(f.stem + ".gp") + "\n";
  s += "# It writes " + quoted(f.stem + ".png") + " and " + quoted(f.stem + ".svg") + ".\n";
  s += "if (!exists('png_file')) png_file = " + quoted(f.stem + ".png") + "\n";
  s += "if (!exists('svg_file')) svg_file = " + quoted(f.stem + ".svg") + "\n\n";

  // The minima start at 0, so they go below it only for negative data, which is what range()
  // tests. x_max is used for the ticks of the top scale.
  double x_min = 0, y_min = 0, x_max = 0;
  std::vector<LineGroup> lines;
  for (const ChartLine& l : c.lines) {
    if (l.points.empty()) continue;
    auto same = [&](const LineGroup& g) {
      return g.look->colour == l.colour && g.look->width == l.width && g.look->dash == l.dash &&
             g.look->dots == l.dots;
    };
    // Groups keep the order in which their looks first appear. Solid, dashed, solid gives two
    // elements, and the third line is drawn together with the first, not on top of the dashed one.
    auto g = std::find_if(lines.begin(), lines.end(), same);
    if (g == lines.end()) g = lines.insert(lines.end(), LineGroup{&l, "", ""});
    // The first label that is not empty wins, so a chart can name one stretch and leave the others
    // of that look without a label.
    if (g->label.empty()) g->label = l.label;
    if (!g->rows.empty()) g->rows += "\n";  // a blank line ends a stretch: not joined to the next
    for (const ChartPoint& p : l.points) {
      g->rows += xy_row(p);
      x_min = std::min(x_min, p.x);
      y_min = std::min(y_min, p.y);
      x_max = std::max(x_max, p.x);
    }
  }
  std::vector<MarkGroup> marks;
  std::string labels;
  int label_number = 0;
  for (const ChartMark& m : c.marks) {
    x_min = std::min(x_min, m.at.x);
    y_min = std::min(y_min, m.at.y);
    // The text is written before the shape is tested, so a mark with shape none still gets its
    // label.
    if (!m.text.empty())
      labels += common::format(
          "set label %d %s at %.6g,%.6g offset char 0.8,0.8 front boxed "
          "font ',10' tc rgb %s\n",
          ++label_number, shown(m.text).c_str(), m.at.x, m.at.y, quoted(m.colour).c_str());
    if (m.shape == MarkShape::none) continue;
    auto same = [&](const MarkGroup& g) {
      return g.look->colour == m.colour && g.look->shape == m.shape && g.look->filled == m.filled &&
             g.look->large == m.large;
    };
    auto g = std::find_if(marks.begin(), marks.end(), same);
    if (g == marks.end()) g = marks.insert(marks.end(), MarkGroup{&m, ""});
    g->rows += xy_row(m.at);
  }

  std::vector<std::string> plots;
  if (lines.empty() && marks.empty()) plots.push_back("NaN notitle");  // keys alone draw no plot
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineGroup& g = lines[i];
    std::string block = common::format("line%zu", i + 1);
    s += "$" + block + " << EOD\n" + g.rows + "EOD\n";
    // The strings behind the c_str() calls are temporaries that live until the end of this
    // statement, so the call must not be split into stored pointers.
    plots.push_back(
        common::format("$%s using 1:2 with %s lw %.2g dt %s lc rgb %s %s", block.c_str(),
                       g.look->dots ? "linespoints pt 7 ps 0.5" : "lines", g.look->width,
                       dash_type(g.look->dash), quoted(g.look->colour).c_str(),
                       g.label.empty() ? "notitle" : ("title " + shown(g.label)).c_str()));
  }
  // Marks follow the lines in the plot command and so are drawn over them. They are untitled,
  // because their key entries come from mark_legend.
  for (size_t i = 0; i < marks.size(); ++i) {
    const ChartMark& m = *marks[i].look;
    std::string block = common::format("marks%zu", i + 1);
    s += "$" + block + " << EOD\n" + marks[i].rows + "EOD\n";
    plots.push_back("$" + block + " using 1:2 with points " +
                    point_style(point_type(m.shape, m.filled), m.large, m.colour) + " notitle");
  }
  for (const MarkLegend& m : c.mark_legend)
    plots.push_back("keyentry with points " +
                    point_style(point_type(m.shape, m.filled), false, m.colour) + " title " +
                    shown(m.label));
  // A note is a key entry whose sample line is white, so on the white background only its text is
  // seen.
  for (const std::string& n : c.notes)
    plots.push_back("keyentry with lines lc rgb '#ffffff' title " + shown(n));

  s += "\nset encoding utf8\n";
  std::vector<std::string> title = {c.title};
  if (!c.subtitle.empty()) title.push_back(c.subtitle);
  s += "set title " + joined_lines(title) + " font ',13'\n";
  s += "set xlabel " + shown(c.x.title) + " font ',12'\n";
  s += "set ylabel " + shown(c.y.title) + " font ',12'\n";
  s += "set grid xtics ytics lt 1 lw 1 lc rgb '#c8c8c8'\n";
  s += "set border lw 1.2\n";
  s += "set tics out nomirror\n";
  s += "set xrange " + range(c.x, x_min) + "\n";
  s += "set yrange " + range(c.y, y_min) + "\n";
  // Offsets are in the order left, right, top, bottom. Only an axis that gnuplot scales itself
  // gets room: with x fixed and y automatic the line reads 0, 0, graph 0.1, 0.
  if (!(c.x.max > c.x.min) || !(c.y.max > c.y.min))
    s += common::format("set offsets 0, %s, %s, 0\n", c.x.max > c.x.min ? "0" : "graph 0.04",
                        c.y.max > c.y.min ? "0" : "graph 0.1");
  if (c.top.factor > 0) {
    // the same x values on a second scale along the top
    s += common::format("set link x2 via x*%.9g inverse x/%.9g\n", c.top.factor, c.top.factor);
    // With a factor of 0.01 and x up to 200 the ticks are chosen for 0 to 2. Without a fixed range
    // the largest x of the lines is used.
    double top_max = (c.x.max > c.x.min ? c.x.max : x_max) * c.top.factor;
    Ticks t = nice_ticks(0, top_max, 6);
    // The doubled percent sign leaves one for gnuplot, so 2 decimals give the format '%.2f'.
    s += common::format("set x2tics out %.9g format '%%.%df'\n", t.step, t.decimals);
    s += "set x2label " + shown(c.top.title) + " font ',12'\n";
  }
  // The labels are written as boxed, and this style gives their boxes an opaque ground without a
  // border.
  if (!labels.empty()) s += "set style textbox opaque noborder margins 1,1\n" + labels;
  s += "set key below left Left reverse maxcols 1 samplen 3 spacing 1.2 height 1\n";
  // The font by its fontconfig name: it has the Chinese and Japanese characters of member names.
  s += common::format("set terminal pngcairo noenhanced size %d,%d font '%s,10'\n", c.picture_width,
                      c.picture_height, kCjkFont);
  s += "set output png_file\n";
  s += plot_command(plots);
  s += common::format("set terminal svg noenhanced size %d,%d font '%s,10' background '#ffffff'\n",
                      c.picture_width, c.picture_height, kCjkFont);
  s += "set output svg_file\n";
  // Repeats the plot command for the SVG terminal, so both pictures come from the same elements.
  s += "replot\n";
  // Closes the SVG file, so that it is complete even when the gnuplot process goes on to other
  // figures.
  s += "unset output\n";
  return s;
}

}  // namespace rcplot

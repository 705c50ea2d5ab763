// What a figure shows, described once: a plot area with titled axes (and an optional second scale
// along the top), lines and marks, and a legend below the plot, one entry a line, so that long
// member names never narrow the plot. Two drawings are made of one description: the SVG of a page
// that must show its plots without any other program (svg_of, here), and the gnuplot script that
// draws the PNG and SVG pictures beside the files (script.h).
#pragma once

#include <string>
#include <vector>

namespace rcplot {

struct ChartPoint {
  double x = 0, y = 0;
};

enum class Dash { solid, dashed, dotted };

// A curve: drawn through its points in order.
struct ChartLine {
  std::string label;  // legend text; empty: no legend entry
  std::vector<ChartPoint> points;
  std::string colour = "#1f4e9c";
  double width = 2;
  Dash dash = Dash::solid;
  bool dots = false;  // a small dot at every point, for curves of few points
};

// The shape of a mark; filled unless the mark says otherwise (a ring is a dot never filled).
// `none` shows only its text.
enum class MarkShape { dot, ring, triangle, square, diamond, triangle_down, none };

// A marked point (a failure, the point reaching PGA(max)) with a short text beside it.
struct ChartMark {
  ChartPoint at;
  std::string text;  // "1", "2-4"; may be empty
  std::string colour = "#000000";
  MarkShape shape = MarkShape::dot;
  bool filled = true;
  bool large = false;  // a mark of one point that stands for the curve (PGA(max)), drawn larger
};

// A legend entry that shows a mark instead of a line.
struct MarkLegend {
  std::string label;
  std::string colour = "#000000";
  MarkShape shape = MarkShape::dot;
  bool filled = true;
};

// An axis: its title with unit, and its range, from the data unless `max` > `min`.
struct ChartAxis {
  std::string title;
  bool from_zero = true;  // an automatic range starts at 0 unless values lie below it
  double min = 0, max = 0;
};

// A second scale along the top for the same x values: its value is x times `factor`.
struct TopScale {
  std::string title;
  double factor = 0;  // 0: no top scale
};

struct Chart {
  std::string id;  // unique within the page
  std::string title, subtitle;
  ChartAxis x, y;
  TopScale top;
  std::vector<ChartLine> lines;  // drawn in order, later ones on top
  std::vector<ChartMark> marks;  // drawn over the lines
  std::vector<MarkLegend> mark_legend;
  std::vector<std::string> notes;  // text-only legend lines, after the entries
  int width = 960;                 // the page's drawing
  int plot_height = 400;
  int picture_width = 1200, picture_height = 900;  // the PNG and SVG pictures, pixels
};

// The chart as one <svg> element (with its namespace, so that it also stands alone as a file).
// Every text is escaped; nothing in it runs or loads anything.
std::string svg_of(const Chart& chart);

// Tick marks over [lo, hi]: a step of 1, 2 or 5 times a power of ten giving about `wanted` ticks,
// from the multiple of the step at or below lo to the one at or above hi.
struct Ticks {
  double first = 0, last = 0, step = 1;
  int decimals = 0;  // digits after the point that the step needs
};
Ticks nice_ticks(double lo, double hi, int wanted);

// Display width of a text in character cells: 2 for the wide East Asian characters, 1 otherwise.
size_t text_cells(const std::string& utf8);

// `text` cut to at most `cells` character cells, ending with "…" when it was cut.
std::string cut_to_cells(const std::string& text, size_t cells);

}  // namespace rcplot

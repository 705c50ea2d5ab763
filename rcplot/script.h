// Writing gnuplot plot scripts: quoting of text, and the script that draws a chart (svg_chart.h)
// as the PNG and SVG pictures beside a file.
#pragma once

#include <string>
#include <vector>

#include "rcplot/svg_chart.h"

namespace rcplot {

// `text` as a gnuplot single-quoted string: taken literally by gnuplot (no escapes, no command
// substitution, no macros); a quote is written twice. Line ends and other control characters are
// written as blanks, so the string always stays on one script line. For file names: every other
// byte is kept.
std::string quoted(const std::string& text);

// A text shown in a picture as a gnuplot string: quoted, with bytes that are not UTF-8 shown as
// "?" and "]]>" broken by a zero-width space (gnuplot's SVG writes texts unescaped, and both would
// make the SVG a file that is not well-formed XML).
std::string shown(const std::string& text);

// Lines of a title as one gnuplot string expression ('line 1'."\n".'line 2'), each shown().
std::string joined_lines(const std::vector<std::string>& lines);

// One figure: a chart and where its pictures go.
struct Figure {
  std::string prefix;  // the folder of the pictures as the caller names it ("b1/"), or ""
  std::string stem;    // output file name without extension and folder: "S1.sum" gives S1.sum.png
  std::string source;  // name of the file drawn, for the script's heading
  Chart chart;
};

// The script text of a figure: the PNG (pngcairo) and the SVG (svg) of the chart, picture_width
// by picture_height pixels. Its output files are named by `stem` alone, relative to the folder
// gnuplot runs in (the script's own folder), unless the variables png_file and svg_file are set
// before the script is loaded: so it can be edited and run again by itself, and rcplot can draw
// many figures in one gnuplot process.
std::string script_text(const Figure& f);

// A datablock of numeric rows: "$name << EOD", the rows, "EOD".
std::string datablock(const std::string& name, const std::vector<std::vector<double>>& rows);

}  // namespace rcplot

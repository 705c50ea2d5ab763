// rcplot: draws the curves of the suite's files with gnuplot, beside the file drawn.
//   NAME.cin / NAME.win / NAME.bin  member skeleton curves  -> NAME.cin.png, .svg, .gp
//   NAME.sum                        story curve              -> NAME.sum.png, .svg, .gp
//   NAME.rpd (NAME.idx beside it)   pushover curve               -> NAME.rpd.pushover.png, .svg,
//   .gp
//                                   capacity spectrum and demand -> NAME.rpd.spectrum.png, .svg,
//                                   .gp PGA against roof displacement -> NAME.rpd.pga.png, .svg,
//                                   .gp
// The .gp file is the gnuplot script that drew the pictures, kept so that they can be restyled.
#pragma once

#include <string>
#include <vector>

namespace rcplot {

// Draws the file at `path` (kind by its extension) and returns the pictures written (PNG and SVG,
// named from `path`). Throws common::Stop when the file cannot be read or is malformed (the
// message names the file and line), when gnuplot is not on PATH, or when gnuplot fails. Titles
// are read as written in `encoding` ("" for UTF-8; see read_member_curves).
std::vector<std::string> plot_file(const std::string& path, const std::string& encoding = "");

// Every file rcplot writes for the file at `path`: its pictures (as plot_file returns them) and
// their gnuplot scripts; empty for a file of a kind rcplot does not draw.
std::vector<std::string> output_files(const std::string& path);

// The whole command line of the rcplot program: "rcplot FILE...", --help, --version. Draws every
// file given; one that cannot be drawn is reported (standard error) and the next one drawn.
// Returns the exit status: 0 all drawn, 1 an error stop on any file, 2 a wrong command line.
int command_line(int argc, char** argv);

}  // namespace rcplot

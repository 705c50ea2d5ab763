// rcplot: draws the curves of the suite's files with gnuplot, beside the file drawn.
//   NAME.cin / NAME.win / NAME.bin  member skeleton curves        -> NAME.cin.png, .svg, .gp
//   NAME.sum                        story curve                   -> NAME.sum.png, .svg, .gp
//   NAME.rpd (NAME.idx beside it)   pushover curve                -> NAME.rpd.pushover.png, ...
//                                   capacity spectrum and demand  -> NAME.rpd.spectrum.png, ...
//                                   PGA against roof displacement -> NAME.rpd.pga.png, ...
// The .gp file is the gnuplot script that drew the pictures, kept so that they can be restyled.
// What a figure shows is described once (figures.h); the scripts (script.h) and the pages' SVG
// (svg_chart.h) draw that description. The figures of one call are drawn by one gnuplot, whose
// pictures this process writes (gnuplot.h).
#pragma once

#include <string>
#include <vector>

#include "rcplot/curves.h"
#include "rcplot/figures.h"
#include "rcplot/script.h"

namespace rcplot {

// Draws the file at `path` (kind by its extension) and returns the pictures written (PNG and SVG,
// named from `path`). Throws common::Stop when the file cannot be read or is malformed (the
// message names the file and line), when gnuplot is not on PATH, or when gnuplot fails. Titles
// are read as written in `encoding` ("" for UTF-8; see read_member_curves).
std::vector<std::string> plot_file(const std::string& path, const std::string& encoding = "");

// The figures of a result file NAME.rpd in the folder `prefix` ("" or ending in '/'), from its
// contents and its building file's: the pushover curve, the capacity spectrum, the PGA.
std::vector<Figure> result_figures(const ResultFile& result, const BuildingInput& building,
                                   const std::string& prefix, const std::string& name,
                                   const ResultContext& context = {});

// The figure of a story curve file NAME.sum in the folder `prefix`.
Figure story_figure(const StoryCurve& story, const std::string& prefix, const std::string& name,
                    const StoryContext& context = {});

// Writes each figure's script beside its pictures (PREFIX + STEM + ".gp") and draws them all in
// one gnuplot process (see draw_scripts); returns the pictures written, PNG then SVG of each.
// Throws common::Stop when gnuplot is not on PATH or fails, or a file cannot be written (an
// earlier file that is write-protected is replaced only with `force`).
std::vector<std::string> draw_figures(const std::vector<Figure>& figures, bool force = false);

// Every file rcplot writes for the file at `path`: its pictures (as plot_file returns them) and
// their gnuplot scripts; empty for a file of a kind rcplot does not draw.
std::vector<std::string> output_files(const std::string& path);

// The whole command line of the rcplot program: "rcplot FILE...", --help, --version. Draws every
// file given; one that cannot be drawn is reported (standard error) and the next one drawn.
// Returns the exit status: 0 all drawn, 1 an error stop on any file, 2 a wrong command line.
int command_line(int argc, char** argv);

}  // namespace rcplot

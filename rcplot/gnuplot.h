// Running gnuplot on a plot script, as a child process with an argument vector (no shell).
#pragma once

#include <string>
#include <vector>

namespace rcplot {

// The first executable file named `program` in the folders of `path_list` (a PATH value, folders
// separated by ':', an empty entry meaning the current folder); empty when there is none.
std::string find_on_path(const std::string& program, const std::string& path_list);

// The gnuplot on this process's PATH; throws common::Stop saying how to install it when there is
// none.
std::string find_gnuplot();

// Runs `gnuplot` (an executable path) on the script `script_name`, which lies in `folder`, with
// `folder` as the working directory, so that the script's output names are relative to it. Throws
// common::Stop with gnuplot's own messages when it does not end with status 0.
void run_gnuplot(const std::string& gnuplot, const std::string& folder,
                 const std::string& script_name);

// A script written by script_text and the pictures it draws: its PNG and its SVG.
struct Drawing {
  std::string script;    // the script's path
  std::string png, svg;  // the pictures' paths
};

// Draws every script of `drawings` in one gnuplot process: each loaded in turn, with its picture
// names (png_file, svg_file) set to pipes that this process reads; each picture is written to a
// temporary beside it and put in place when gnuplot has ended well and every picture is complete
// (a PNG up to its end chunk, an SVG up to its closing tag). Throws common::Stop, leaving the
// earlier pictures as they were, when gnuplot fails (with its own messages), a picture is cut
// short, or a picture cannot be written (with the system's reason: "No space left on device",
// "File too large"). gnuplot dies with this process. An earlier picture that is write-protected is
// replaced only with `force`.
void draw_scripts(const std::string& gnuplot, const std::vector<Drawing>& drawings,
                  bool force = false);

}  // namespace rcplot

// Running gnuplot on a plot script, as a child process with an argument vector (no shell).
#pragma once

#include <string>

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

}  // namespace rcplot

// Command-line use of the programs and the one place where a run's stop becomes an exit status.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console.h"

namespace common {

// A wrong command line: printed with the usage line, exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionInfo {
  std::string name;   // without the leading "--"
  std::string value;  // the value's placeholder ("Y|N"); empty for a switch
  std::string help;
};

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // switches map to ""

  bool has(const std::string& name) const { return options.count(name) != 0; }
  std::string value(const std::string& name, const std::string& fallback) const;
};

struct ProgramInfo {
  std::string name;     // "colqd"
  std::string summary;  // what the program does, one sentence
  std::string usage;    // "colqd [NAME [--biaxial=Y|N]]"
  std::vector<OptionInfo> options;
  int max_positional = 1;
  // The dialogue's answers, in the order the dialogue asks them, from the command line; when unset
  // the answers are the names given (the base name of a program that asks nothing else).
  std::function<std::vector<std::string>(const Arguments&)> answers;
};

// Parses the command line against `info`; throws UsageError. "--help" and "--version" are left in
// `options` for the caller.
Arguments parse_arguments(const ProgramInfo& info, const std::vector<std::string>& args);

// The whole of a program's main. With no arguments the dialogue runs on the console; with arguments
// the answers come from them and nothing is prompted or read from standard input. A Stop prints its
// message on standard output and gives exit status 1; a usage error gives 2; a normal end 0.
int run_main(int argc, char** argv, const ProgramInfo& info,
             const std::function<void(Console&)>& run);

// Prints the message of a stop as the programs do (standard output) and returns exit status 1.
int report_stop(const std::exception& e);

// The suite's version, printed by --version.
const char* suite_version();

}  // namespace common

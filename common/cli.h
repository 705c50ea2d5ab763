// Command-line use of the programs and the one place where a run's stop becomes an exit status.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/folder.h"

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
  char short_name = 0;  // 'j' for -j; 0 for none
};

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // switches map to ""

  bool has(const std::string& name) const { return options.count(name) != 0; }
  std::string value(const std::string& name, const std::string& fallback) const;
};

struct ProgramInfo {
  std::string name;     // "colqd"
  std::string summary;  // what the program does, a sentence or two
  std::string usage;    // "colqd [NAME [--biaxial=Y|N]]"
  std::vector<OptionInfo> options;
  int min_positional = 1;
  int max_positional = 1;  // -1: any number
  std::string positional_name = "NAME";
  // Printed in the help under the options (file names, examples); may be empty.
  std::string details;
  // Whether the program has a dialogue to run without arguments (the help says so).
  bool dialogue = true;
  // The lines under "Exit status:" in the help; empty for the member and building programs' own.
  std::string exit_status;
  // The dialogue's answers, in the order the dialogue asks them, from the command line; when unset
  // the answers are the names given (the base name of a program that asks nothing else).
  std::function<std::vector<std::string>(const Arguments&)> answers;
};

// Parses the command line against `info` in GNU style ("--opt=V", "--opt V", "-j4", "-j 4", "--"
// ends the options); throws UsageError. "--help" and "--version" are left in `options` for the
// caller, which then needs no name.
Arguments parse_arguments(const ProgramInfo& info, const std::vector<std::string>& args);

// The help text: usage, summary, options and exit status, within 80 columns.
std::string help_text(const ProgramInfo& info);

// A yes-or-no option's answer: its first letter, which must be Y, y, N or n ("Yes" and "no" do);
// `fallback` when the option is not given. Anything else is a usage error.
char yes_no_option(const Arguments& a, const std::string& name, char fallback);

// --force: the programs' results and check logs replace write-protected files of their names,
// which are refused without it (run_main hands it to the Console).
OptionInfo force_option();

// The whole of a program's main. With no arguments the dialogue runs on the console; with arguments
// the answers come from them and nothing is prompted or read from standard input. In the dialogue a
// stop prints its message on the console exactly as the program words it (and its reason, if any,
// on standard error); with arguments every error goes to standard error as "PROG: message". Exit
// status 1 for a stop or any other error, 2 for a wrong command line, 0 for a normal end with
// standard output written whole.
int run_main(int argc, char** argv, const ProgramInfo& info,
             const std::function<void(Console&, Folder&)>& run);

// The one-line form of a stop for standard error: "PROG: message" (the message without its leading
// line ends), with ": reason" when the stop has one, and a line end.
std::string error_line(const std::string& program, const std::exception& e);

// Prints the message of a stop as the dialogue does (standard output; the reason on standard error)
// and returns exit status 1.
int print_dialogue_stop(const std::string& program, const std::exception& e);
// The same without a program name: the message on standard output only.
int print_dialogue_stop(const std::exception& e);

// The suite's version, printed by --version.
const char* suite_version();

}  // namespace common

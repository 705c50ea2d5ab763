// One error type for every stop of every program.
#pragma once

#include <stdexcept>
#include <string>

namespace common {

// Thrown wherever a program must end with an error. `what()` is the console text exactly as it is
// printed (the programs' own messages keep their leading "\n"). `main` prints it and exits with 1.
// `reason`, when given, is what the system or the program found (strerror, "is a folder, not a
// file"): it is shown on standard error beside the message, so that the console text stays as it
// is.
// A stop is either one of the programs' console messages, which the dialogue shows on the console
// as it always has, or a report of the suite's own checks (reading, plausibility, writing, the
// searches), which goes to standard error in the dialogue too.
class Stop : public std::runtime_error {
 public:
  // A NUL byte of the text (from an input file) is written \x00, so that what() holds it whole.
  explicit Stop(const std::string& console_text, std::string reason = "")
      : std::runtime_error(without_nul(console_text)), reason_(std::move(reason)) {}
  static Stop report(const std::string& text, std::string reason = "") {
    Stop s(text, std::move(reason));
    s.on_console_ = false;
    return s;
  }
  const std::string& reason() const { return reason_; }
  // The wording for the command line and the messages of a batch, where the dialogue's own text
  // would mislead ("must be less than 7" of a program that takes 7): what error_line shows in
  // place of what(); the dialogue and the check logs keep what().
  Stop& on_command_line(std::string text) {
    command_line_ = without_nul(std::move(text));
    return *this;
  }
  const std::string& command_line() const { return command_line_; }
  bool on_console() const { return on_console_; }

 private:
  static std::string without_nul(std::string text) {
    for (size_t i = text.find('\0'); i != std::string::npos; i = text.find('\0', i))
      text.replace(i, 1, "\\x00");
    return text;
  }
  std::string reason_;
  std::string command_line_;
  bool on_console_ = true;
};

// Builds a Stop from a printf-style format: a console message of the program.
[[noreturn]] void stop(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same for a report of the suite's own checks: Stop::report of the formatted text.
[[noreturn]] void stop_report(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace common

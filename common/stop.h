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
class Stop : public std::runtime_error {
 public:
  explicit Stop(const std::string& console_text, std::string reason = "")
      : std::runtime_error(console_text), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Builds a Stop from a printf-style format, as the programs' messages are written.
[[noreturn]] void stop(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace common

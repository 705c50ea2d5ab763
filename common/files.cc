#include "common/files.h"

#include <cstdarg>

#include "common/stop.h"

namespace common {

OutputFile::OutputFile(const std::string& path) : name_(path) {
  f_ = std::fopen(path.c_str(), "w");
  if (f_ == nullptr) stop("\n File <%s> open failed.", path.c_str());
}

OutputFile::~OutputFile() { close(); }

void OutputFile::close() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
}

void OutputFile::print(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vfprintf(f_, fmt, args);
  va_end(args);
}

}  // namespace common

// File naming and the output files of the programs.
#pragma once

#include <cstdio>
#include <string>

namespace common {

// NAME + extension (".col", ".cin", ...). Base names of any length.
inline std::string file_name(const std::string& base, const char* extension) {
  return base + extension;
}

// A text file opened for writing ("w"), closed when the run object goes, so that whatever was
// written before a stop stays in the file. Throws Stop("\n File <name> open failed.") when it
// cannot be created.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // printf into the file.
  void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  std::FILE* get() const { return f_; }
  const std::string& name() const { return name_; }
  // Closes now (the drivers close their files in a fixed order at the end of a run).
  void close();

 private:
  std::FILE* f_ = nullptr;
  std::string name_;
};

}  // namespace common

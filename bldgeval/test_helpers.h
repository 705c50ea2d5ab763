// What the bldgeval tests share: the example building copied into a test's folder, the options of
// an evaluation without plots or report, and whether a process the test started still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bldgeval/evaluate.h"

namespace bldgeval::test_helpers {

// The example building's input files (its README left out) copied into `dir`.
inline void copy_example(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  for (const fs::directory_entry& e : fs::directory_iterator(RCQD_EXAMPLE))
    if (e.path().extension() != ".md") fs::copy_file(e.path(), dir / e.path().filename());
}

// An evaluation that draws no plots and writes no report page.
inline Options quiet() {
  Options o;
  o.plots = false;
  o.report = false;
  return o;
}

// Whether process `pid` is still running (not ended, not a zombie waiting to be reaped).
inline bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  size_t paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] != 'Z';
}

// Waits up to `seconds` for the process to end; whether it did.
inline bool ends_within_seconds(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100 && running(pid); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !running(pid);
}

}  // namespace bldgeval::test_helpers

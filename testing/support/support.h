// What the suite's tests share: whole files read and written byte for byte, scratch folders of the
// test process's own, and a program's run() driven by scripted answers with everything it leaves
// collected.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/folder.h"
#include "common/reader.h"

namespace test_support {

// The whole file, byte for byte; "" when there is no regular file at `path` (a file the run did
// not write; a link to a device such as /dev/full is not read).
std::string read_file(const std::filesystem::path& path);
// Writes `text` as the whole file, byte for byte, creating or replacing it.
void write_file(const std::filesystem::path& path, const std::string& text);
// Replaces the first `from` in the file by `to`; a failure of the test when `from` is not there.
void replace_in_file(const std::filesystem::path& path, const std::string& from,
                     const std::string& to);
// Everything written to the stream so far, from its start.
std::string read_stream(std::FILE* f);
// Makes `path` a device that takes no byte (as /dev/full does: every write fails with "No space
// left on device"), for a test of a full disk under one file; false when the system does not let
// the test make a device (not run as root).
bool make_full_device(const std::filesystem::path& path);
// The names of the entries of a folder, sorted.
std::vector<std::string> names_in(const std::filesystem::path& folder);

// A text held in memory, open for reading by `in` as the file `name` (the name its messages show).
class TextInMemory {
 public:
  TextInMemory(const std::string& text, const std::string& name);
  ~TextInMemory();
  TextInMemory(const TextInMemory&) = delete;
  TextInMemory& operator=(const TextInMemory&) = delete;

 private:
  std::string text_;
  std::FILE* f_;

 public:
  common::TextReader in;
};

// The scratch folder of this test process: made by mkdtemp under the system's temporary folder on
// first use, so that test processes running side by side, of this build or of another, never share
// one; removed with everything in it when the process ends (not by a child it forks).
const std::filesystem::path& process_folder();
// The folder `name` in the process's scratch folder, made empty (a run before it in the same
// process leaves nothing behind).
std::filesystem::path fresh_folder(const std::string& name);

// What one run of a program left besides its files.
struct ProgramRun {
  std::string stop;      // the message of the stop that ended it; "" when it ran to its end
  std::string console;   // what it wrote on the console
  std::string warnings;  // what it wrote on the error stream (its warnings)
};

// What becomes of a stop of the run: caught and its message kept in ProgramRun::stop, or passed on
// to the test as the program threw it (for a test that catches it itself, or fails on it).
enum class Stops { caught, passed_on };

// Runs `run` (a program's run(console, folder)) with the scripted `answers` as program `program`
// (it leads every warning), its files in `folder` (a common::DiskFolder: the answers name them as
// the user types them there, and the working directory of the process stays as it is). Any
// exception but a caught stop passes on.
ProgramRun run_program(const std::string& program, const std::filesystem::path& folder,
                       const std::vector<std::string>& answers,
                       const std::function<void(common::Console&, common::Folder&)>& run,
                       Stops stops = Stops::caught);

}  // namespace test_support

/*
 * Helpers for tests that work on real files and streams. Scratch space comes from one folder per
 * process, made on the first call of process_folder() and removed at exit; fresh_folder() empties
 * a named subfolder of it. run_program() sends a run's console and error output to two temporary
 * files and reads them back with read_stream() once the console is gone.
 */
#include "testing/support/support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/stop.h"

namespace fs = std::filesystem;

namespace test_support {

std::string read_file(const fs::path& path) {
  if (!fs::is_regular_file(path)) return "";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void replace_in_file(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = read_file(path);
  size_t at = text.find(from);
  // On failure ASSERT_NE returns from this function only: the file stays unwritten and the calling
  // test continues.
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  text.replace(at, from.size(), to);
  write_file(path, text);
}

std::string read_stream(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  // The int keeps a byte of 0xFF apart from EOF.
  for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
  return s;
}

bool make_full_device(const fs::path& path) {
  struct stat full;
  if (::stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode)) return false;
  // The device number is copied from the real /dev/full. An existing entry at `path` also gives
  // false, since mknod replaces nothing.
  return ::mknod(path.c_str(), S_IFCHR | 0666, full.st_rdev) == 0;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// fmemopen reads straight from the buffer of text_, so text_ must be declared before f_ and stay
// unchanged while the stream is open.
TextInMemory::TextInMemory(const std::string& text, const std::string& name)
    : text_(text), f_(::fmemopen(text_.data(), text_.size(), "r")), in(f_, name) {}

TextInMemory::~TextInMemory() { std::fclose(f_); }

const fs::path& process_folder() {
  struct Folder {
    fs::path path;
    pid_t owner = ::getpid();
    Folder() {
      std::string name = (fs::temp_directory_path() / "rcqd_tests_XXXXXX").string();
      // mkdtemp overwrites the X's in place, so afterwards `name` holds the path really made.
      if (::mkdtemp(name.data()) == nullptr)
        throw fs::filesystem_error("cannot make the tests' scratch folder", name,
                                   std::error_code(errno, std::generic_category()));
      path = name;
    }
    ~Folder() {
      if (::getpid() != owner) return;  // a forked child that ends normally leaves it to its parent
      // The error code overload keeps a failed removal from throwing out of a destructor.
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  // Built once, on the first call; if the constructor throws, the next call tries again.
  static const Folder folder;
  return folder.path;
}

fs::path fresh_folder(const std::string& name) {
  fs::path dir = process_folder() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

ProgramRun run_program(const std::string& program, const fs::path& folder,
                       const std::vector<std::string>& answers,
                       const std::function<void(common::Console&, common::Folder&)>& run,
                       Stops stops) {
  struct Stream {  // a temporary file, closed however the run ends
    std::FILE* f = std::tmpfile();
    ~Stream() {
      if (f != nullptr) std::fclose(f);
    }
  } out, err;
  if (out.f == nullptr || err.f == nullptr) throw std::runtime_error("no temporary file for a run");
  ProgramRun r;
  {
    common::Console console(answers, out.f);
    console.set_program(program);
    console.set_err(err.f);
    common::DiskFolder files(folder.string());
    try {
      run(console, files);
    } catch (const common::Stop& e) {
      // Rethrowing drops the collected text, while the Stream destructors still close both files.
      if (stops == Stops::passed_on) throw;
      r.stop = e.what();
    }
  }
  r.console = read_stream(out.f);
  r.warnings = read_stream(err.f);
  return r;
}

}  // namespace test_support

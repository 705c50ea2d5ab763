#include "common/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "common/number_format.h"
#include "common/stop.h"

namespace common {

std::string base_name(const std::string& given, std::initializer_list<const char*> extensions,
                      const std::function<bool(const std::string&)>& exists) {
  for (const char* ext : extensions) {
    size_t n = std::strlen(ext);
    if (given.size() <= n || given.compare(given.size() - n, n, ext) != 0) continue;
    struct stat st;
    if (exists ? exists(given + ext) : ::stat((given + ext).c_str(), &st) == 0)
      return given;  // a file named "S1.col.col"
    return given.substr(0, given.size() - n);
  }
  return given;
}

namespace {

bool is_regular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The permissions a newly created file gets: those of the file it replaces, else 0666 less the
// process's umask (read without changing it).
mode_t new_file_mode(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = 022;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, 6, "Umask:") == 0)
      mask = static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
  return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& path, Kind kind, std::string shown)
    : name_(shown.empty() ? path : std::move(shown)), kind_(kind) {
  if (kind == result) {
    open_result(path);
    return;
  }
  f_ = std::fopen(path.c_str(), "w");
  if (f_ == nullptr) throw Stop("\n File <" + name_ + "> open failed.", std::strerror(errno));
}

OutputFile::OutputFile(std::FILE* stream, Kind kind, std::string shown,
                       std::function<int(bool)> finish)
    : f_(stream), name_(std::move(shown)), kind_(kind), finish_(std::move(finish)) {}

void OutputFile::open_result(const std::string& path) {
  target_ = path;
  struct stat lst;
  bool exists = ::lstat(path.c_str(), &lst) == 0;
  if (exists && S_ISLNK(lst.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) != nullptr && is_regular(real)) target_ = real;
  }
  struct stat st;
  bool direct = exists && (::stat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode));
  if (direct) {
    // a device, a pipe or a link to nothing: no file can be put in its place
    f_ = std::fopen(path.c_str(), "w");
    if (f_ == nullptr) throw Stop("\n File <" + name_ + "> open failed.", std::strerror(errno));
    return;
  }
  std::string temp = target_ + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw Stop("\n File <" + name_ + "> open failed.", std::strerror(errno));
  ::fchmod(fd, new_file_mode(target_));
  f_ = ::fdopen(fd, "w");
  if (f_ == nullptr) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    throw Stop("\n File <" + name_ + "> open failed.", std::strerror(err));
  }
  temp_ = temp;
}

OutputFile::~OutputFile() {
  if (!committed_) discard();
}

// A run that did not end well: a result's temporary goes, a check log stays as far as it got.
void OutputFile::discard() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (finish_) std::exchange(finish_, nullptr)(false);
}

void OutputFile::fail(int err) {
  discard();
  committed_ = true;  // nothing more to do for this file
  throw Stop::report("\n" + name_ + ": cannot write: " + std::strerror(err != 0 ? err : EIO));
}

void OutputFile::print(const char* fmt, ...) {
  if (f_ == nullptr) return;
  // formatted without printf's own machinery (the same bytes), then written
  line_.clear();
  va_list args;
  va_start(args, fmt);
  vformat_append(line_, fmt, args);
  va_end(args);
  write(line_);
}

void OutputFile::write(std::string_view text) {
  if (f_ == nullptr) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), f_) != text.size()) fail(errno);
}

void OutputFile::commit() {
  if (committed_ || f_ == nullptr) return;
  errno = 0;
  bool flushed = std::fflush(f_) == 0;
  int err = errno;
  bool clean = flushed && !std::ferror(f_);
  std::FILE* f = f_;
  f_ = nullptr;
  errno = 0;
  if (std::fclose(f) != 0 && clean) {
    clean = false;
    err = errno;
  }
  if (!clean) fail(err);
  if (!temp_.empty()) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    temp_.clear();
  }
  if (finish_)
    if (int err = std::exchange(finish_, nullptr)(true); err != 0) fail(err);
  committed_ = true;
}

void OutputFile::flush() {
  if (committed_ || f_ == nullptr) return;
  errno = 0;
  if (std::fflush(f_) != 0 || std::ferror(f_)) fail(errno);
}

void OutputFile::note_stop(const std::exception& e) {
  if (kind_ != log || f_ == nullptr) return;
  std::string text = e.what();
  if (text.empty() || text.back() != '\n') text += '\n';
  std::fputs(text.c_str(), f_);
  std::fflush(f_);
}

void with_check_logs(std::initializer_list<OutputFile*> logs, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    for (OutputFile* log : logs)
      if (log != nullptr) log->note_stop(e);
    throw;
  }
}

}  // namespace common

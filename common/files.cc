#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The permissions a newly created file gets: those of the regular file it replaces, else 0666 less
// the process's umask (read without changing it).
mode_t new_file_mode(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  mode_t mask = 022;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, 6, "Umask:") == 0)
      mask = static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
  return 0666 & ~mask;
}

// A new, empty file beside `path` ("PATH.tmpXXXXXX", created exclusively), with the permissions
// of the file it is to replace; its descriptor, or -1 with errno set.
int create_temporary(const std::string& path, std::string& temp) {
  temp = path + ".tmpXXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, new_file_mode(path));
  return fd;
}

// A regular file (not a link) that its owner has made read-only, or that this process may not
// write. The permission bits are asked too, so that a process of the superuser, which may write
// anything, refuses it as well.
bool write_protected(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

}  // namespace

OutputFile::OutputFile(std::FILE* stream, Kind kind, std::string shown,
                       std::function<int(bool)> finish)
    : f_(stream), name_(std::move(shown)), kind_(kind), finish_(std::move(finish)) {}

OutputFile::OutputFile(const std::string& path, Kind kind, std::string shown, bool force)
    : name_(shown.empty() ? path : std::move(shown)), kind_(kind) {
  if (!force && write_protected(path))
    throw Stop("\n File <" + name_ + "> open failed.\n",
               "Permission denied (write-protected; --force replaces it)");
  if (kind == result)
    open_result(path);
  else
    open_log(path, force);
}

[[noreturn]] void OutputFile::open_failed(int err) {
  throw Stop("\n File <" + name_ + "> open failed.\n", std::strerror(err));
}

void OutputFile::adopt(int fd) {
  f_ = ::fdopen(fd, "w");
  if (f_ != nullptr) return;
  int err = errno;
  ::close(fd);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  open_failed(err);
}

// A result goes to a temporary beside its name and is renamed into place by commit(): a name that
// is a symbolic link is replaced by the new file, whatever the link points to (or whether it
// points anywhere). Only a name that is itself a device or a pipe is written directly (and a folder
// fails to open).
void OutputFile::open_result(const std::string& path) {
  target_ = path;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) open_failed(errno);
    adopt(fd);
    return;
  }
  std::string temp;
  int fd = create_temporary(path, temp);
  if (fd < 0) open_failed(errno);
  temp_ = temp;
  adopt(fd);
}

// A check log is written in place as the run goes. A regular file of its name is emptied and
// written; a symbolic link of its name is never followed: a new file, made beside it, takes the
// link's place at once (as it takes the place of a write-protected file with `force`).
void OutputFile::open_log(const std::string& path, bool force) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == ELOOP || (force && errno == EACCES))) {
    std::string temp;
    fd = create_temporary(path, temp);
    if (fd < 0) open_failed(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      open_failed(err);
    }
  }
  if (fd < 0) open_failed(errno);
  adopt(fd);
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
  // Cleared so that a failure which sets no errno arrives in fail() as 0 and is reported as EIO,
  // not with a stale reason.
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
  // The result is left unchecked: with_check_logs calls this while handling an exception, and a
  // second throw would replace the first.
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

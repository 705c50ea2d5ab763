#include "common/folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/stop.h"

namespace common {

DiskFolder::DiskFolder(std::string root, bool force) : root_(std::move(root)), force_(force) {
  if (!root_.empty() && root_.back() != '/') root_ += '/';
}

std::string DiskFolder::path(const std::string& name) const {
  return root_.empty() || (!name.empty() && name[0] == '/') ? name : root_ + name;
}

std::unique_ptr<TextReader> DiskFolder::open(const std::string& name) {
  return std::make_unique<TextReader>(path(name), name);
}

std::unique_ptr<OutputFile> DiskFolder::create(const std::string& name, OutputFile::Kind kind) {
  return std::make_unique<OutputFile>(path(name), kind, name, force_);
}

bool DiskFolder::exists(const std::string& name) const {
  struct stat st;
  return ::stat(path(name).c_str(), &st) == 0;
}

namespace {

using Operation = MemoryFolder::Operation;

// The largest block one read of a file in memory moves, so that a file of some size is read in
// several operations, as on the disk (a write moves what the stream's buffer holds).
constexpr size_t kBlock = 4096;

// The stream of a file in memory being read: its text, shared with the folder.
struct Reading {
  MemoryFolder* folder;
  std::string name;
  std::shared_ptr<const std::string> text;
  size_t pos = 0;
};

ssize_t read_block(void* cookie, char* buf, size_t size) {
  auto* r = static_cast<Reading*>(cookie);
  if (r->pos == r->text->size()) return 0;
  if (int err = r->folder->fault(Operation::read, r->name); err != 0) {
    errno = err;
    return -1;
  }
  size_t n = std::min({size, kBlock, r->text->size() - r->pos});
  std::memcpy(buf, r->text->data() + r->pos, n);
  r->pos += n;
  return static_cast<ssize_t>(n);
}

int close_reading(void* cookie) {
  delete static_cast<Reading*>(cookie);
  return 0;
}

// The stream of a file in memory being written: a check log writes into the folder's text, a
// result into a text of its own that takes the folder's place at the commit.
struct Writing {
  MemoryFolder* folder;
  std::string name;
  std::shared_ptr<std::string> text;
};

ssize_t write_block(void* cookie, const char* buf, size_t size) {
  auto* w = static_cast<Writing*>(cookie);
  if (int err = w->folder->fault(Operation::write, w->name); err != 0) {
    errno = err;
    return 0;  // a failed write: the stream's error
  }
  w->text->append(buf, size);
  return static_cast<ssize_t>(size);
}

int close_writing(void* cookie) {
  delete static_cast<Writing*>(cookie);
  return 0;
}

}  // namespace

void MemoryFolder::put(const std::string& name, std::string text) {
  files_[name] = std::make_shared<std::string>(std::move(text));
}

const std::string* MemoryFolder::find(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? nullptr : it->second.get();
}

std::vector<std::string> MemoryFolder::names() const {
  std::vector<std::string> names;
  for (const auto& f : files_) names.push_back(f.first);
  return names;
}

bool MemoryFolder::exists(const std::string& name) const { return files_.count(name) != 0; }

std::unique_ptr<TextReader> MemoryFolder::open(const std::string& name) {
  const std::string message = "\n File <" + name + "> open failed.";
  auto it = files_.find(name);
  if (it == files_.end()) throw Stop(message, std::strerror(ENOENT));
  if (int err = fault(Operation::open, name); err != 0) throw Stop(message, std::strerror(err));
  auto* cookie = new Reading{this, name, it->second};
  std::FILE* f = ::fopencookie(cookie, "r", {read_block, nullptr, nullptr, close_reading});
  if (f == nullptr) {
    delete cookie;
    throw Stop(message, std::strerror(errno));
  }
  return std::make_unique<TextReader>(f, name, TextReader::Adopt{});
}

std::unique_ptr<OutputFile> MemoryFolder::create(const std::string& name, OutputFile::Kind kind) {
  if (kind == OutputFile::log && drop_logs_)
    return std::make_unique<OutputFile>(nullptr, kind, name, nullptr);
  const std::string message = "\n File <" + name + "> open failed.";
  if (int err = fault(Operation::create, name); err != 0) throw Stop(message, std::strerror(err));
  auto text = std::make_shared<std::string>();
  // a log is there at once, emptied as a file opened for writing is
  if (kind == OutputFile::log) files_[name] = text;
  auto* cookie = new Writing{this, name, text};
  std::FILE* f = ::fopencookie(cookie, "w", {nullptr, write_block, nullptr, close_writing});
  if (f == nullptr) {
    delete cookie;
    throw Stop(message, std::strerror(errno));
  }
  std::function<int(bool)> finish;
  if (kind == OutputFile::result)
    finish = [this, name, text](bool keep) {
      if (!keep) return 0;
      if (int err = fault(Operation::commit, name); err != 0) return err;
      files_[name] = text;
      return 0;
    };
  return std::make_unique<OutputFile>(f, kind, name, std::move(finish));
}

int FaultyFolder::fault(Operation op, const std::string& name) {
  if (++count_ != fail_at_) return 0;
  static const char* const words[] = {"open", "read", "create", "write", "commit"};
  failed_ = std::string(words[static_cast<int>(op)]) + " " + name;
  return EIO;
}

}  // namespace common

// The folder a program's run works in: where it opens its inputs and creates its results and check
// logs. A run is handed one; the disk's is the usual, one in memory lets a caller run the chain of
// programs many times over without touching the disk.
#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/reader.h"

namespace common {

class Folder {
 public:
  virtual ~Folder() = default;

  // Opens the file NAME for reading; its messages name it NAME. A file that is not there or
  // cannot be read stops with "\n File <NAME> open failed." and the reason.
  virtual std::unique_ptr<TextReader> open(const std::string& name) = 0;
  // Creates the file NAME: a check log, written as the run goes, or a result, put in place of an
  // earlier file of that name only by its commit() (see OutputFile).
  virtual std::unique_ptr<OutputFile> create(const std::string& name, OutputFile::Kind kind) = 0;
  // Whether something of that name is there.
  virtual bool exists(const std::string& name) const = 0;
};

// A base name as the user gave it, the extension dropped (see base_name in files.h), with the
// files looked for in `folder`.
inline std::string base_name(const Folder& folder, const std::string& given,
                             std::initializer_list<const char*> extensions) {
  return base_name(given, extensions, [&](const std::string& f) { return folder.exists(f); });
}

// A folder of the disk: NAME is the file NAME in it (an absolute NAME as it stands). The messages
// and the files' contents name NAME as the program shows it run inside the folder.
class DiskFolder : public Folder {
 public:
  // `root`: the folder as the user named it; "" for the current folder. With `force` the results
  // and check logs it creates replace write-protected files of their names (--force); without,
  // such a file is refused.
  explicit DiskFolder(std::string root = "", bool force = false);
  std::unique_ptr<TextReader> open(const std::string& name) override;
  std::unique_ptr<OutputFile> create(const std::string& name, OutputFile::Kind kind) override;
  bool exists(const std::string& name) const override;
  // Where the file NAME is on the disk, as seen from the current folder.
  std::string path(const std::string& name) const;

 private:
  std::string root_;
  bool force_;
};

// A folder held in memory. Files are texts by name; a result takes the place of an earlier text
// only when it is committed, a check log is there from its creation and grows as it is written.
// Nothing of the disk is touched. Not shared between threads: each run of the chain has its own.
class MemoryFolder : public Folder {
 public:
  // What a folder's run does to a file, for a folder that fails one of them (see FaultyFolder).
  enum class Operation { open, read, create, write, commit };

  MemoryFolder() = default;
  MemoryFolder(const MemoryFolder&) = default;
  MemoryFolder& operator=(const MemoryFolder&) = default;

  // Puts the text in as the file NAME, replacing what was there.
  void put(const std::string& name, std::string text);
  // The text of NAME; null when there is no such file.
  const std::string* find(const std::string& name) const;
  // Every file's name, sorted.
  std::vector<std::string> names() const;
  // Check logs that are created from now on take nothing and keep nothing (what is printed into
  // them is not even formatted): for runs whose logs nobody reads.
  void drop_logs(bool drop) { drop_logs_ = drop; }

  std::unique_ptr<TextReader> open(const std::string& name) override;
  std::unique_ptr<OutputFile> create(const std::string& name, OutputFile::Kind kind) override;
  bool exists(const std::string& name) const override;

  // Whether the operation on NAME is to fail, and with which errno (0: it goes through). Asked of
  // every open, every read and write of a block of a file, every creation and commit.
  virtual int fault(Operation, const std::string& /*name*/) { return 0; }

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
  bool drop_logs_ = false;
};

// A folder in memory that fails its `fail_at`-th operation (1-based; 0 fails none) with an
// input/output error and lets every other one through; it counts them all. For tests of what
// every program does when a read or a write fails at any point of its run.
class FaultyFolder : public MemoryFolder {
 public:
  explicit FaultyFolder(long fail_at) : fail_at_(fail_at) {}
  int fault(Operation op, const std::string& name) override;
  long operations() const { return count_; }
  // The operation that failed, as "write S1.cin"; "" when none did.
  const std::string& failed() const { return failed_; }

 private:
  long fail_at_;
  long count_ = 0;
  std::string failed_;
};

}  // namespace common

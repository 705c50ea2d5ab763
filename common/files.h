// File naming and the output files of the programs.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

// NAME + extension (".col", ".cin", ...). Base names of any length.
inline std::string file_name(const std::string& base, const char* extension) {
  return base + extension;
}

// A base name as the user gave it: "S1" or "S1.col" alike. `extensions` are the program's own input
// extensions; one of them at the end of `given` is dropped, unless a file of that name with the
// extension added again exists (a file really called "S1.col.col"); `exists` tells whether a file
// of a name is there (by default: in the current folder of the disk).
std::string base_name(const std::string& given, std::initializer_list<const char*> extensions,
                      const std::function<bool(const std::string&)>& exists = nullptr);

// A text file a program writes. Every write is checked: a failed write, flush, close or rename
// stops with "\nNAME: cannot write: REASON" (the system's reason). Two kinds:
//   log     a check log, written as the run goes, so that after a stop it shows how far the run got
//           (and, through `note_stop`, why it ended);
//   result  a curve or result file, whole or not at all: it is written to a temporary file beside
//           it and put in place by `commit()` only when the run succeeds. A run that stops leaves
//           the result of an earlier run as it was and no temporary file. Only a name that is
//           itself a device or a pipe is written directly.
// A name that is a symbolic link is never written through: the new file replaces the link, and the
// file it pointed to (if any) stays as it was.
// A file that cannot be created stops with "\n File <NAME> open failed.\n" and the system's reason.
// A regular file of the name that is write-protected (no write permission for anyone, or none for
// this process) is refused the same way, as a shell's redirection refuses it, with the reason
// "Permission denied (write-protected; --force replaces it)"; with `force` it is replaced.
class OutputFile {
 public:
  enum Kind { log, result };

  // `path` is where the file goes; `shown` the name in messages (empty: `path`).
  explicit OutputFile(const std::string& path, Kind kind = log, std::string shown = "",
                      bool force = false);
  // A file of a folder that is not the disk (memory): its bytes go to `stream`, which the file owns
  // and closes; `finish` is told once the stream is closed: `true` when the file is committed (it
  // returns 0, or the errno of a failure to put the file in place), `false` when it is given up. A
  // null stream takes nothing: what is printed into it is not even formatted (a log nobody reads).
  OutputFile(std::FILE* stream, Kind kind, std::string shown, std::function<int(bool)> finish);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // printf into the file.
  void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void write(std::string_view text);
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }

  // Ends the file: flushed and closed, and a result put in place of the old file. The drivers
  // commit their files in a fixed order at the end of a run.
  void commit();
  // Writes out what is buffered, checked as commit() checks it: a driver flushes its check log
  // before it puts its results in place, so that no write of the run can fail after them.
  void flush();

  // Writes the message of the stop that ends the run at the end of a check log, so that the log
  // says why it ends where it does. Never throws: a log that cannot take it is left as it is.
  void note_stop(const std::exception& e);

 private:
  [[noreturn]] void fail(int err);
  [[noreturn]] void open_failed(int err);
  void open_result(const std::string& path);
  void open_log(const std::string& path, bool force);
  // Takes the open descriptor as the file's stream.
  void adopt(int fd);
  void discard();

  std::FILE* f_ = nullptr;
  std::string name_;
  Kind kind_;
  std::string temp_;                 // the temporary of a result, "" when written directly
  std::string target_;               // where a result is put by commit()
  std::function<int(bool)> finish_;  // a folder's own end of the file (memory); empty on the disk
  bool committed_ = false;
  std::string line_;  // the text of the last print, kept to reuse its storage
};

// Runs `body`; when it throws, the message is written at the end of every check log given, and the
// exception goes on. For the programs' runs: their check logs end with the reason of a stop.
void with_check_logs(std::initializer_list<OutputFile*> logs, const std::function<void()>& body);

}  // namespace common

// The console dialogue shared by all programs: prompts, the base name, one-character answers.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/reader.h"

namespace common {

// Asks the dialogue's questions. Interactive: prints each prompt on `out` and reads the answer from
// `in` as scanf's " %s" (a word) and " %c" (a non-blank character) read them. Scripted
// (command-line use, or one program driving another): prints no prompt and hands out the given
// answers in order. Everything else a program shows on the console goes to `out()`.
class Console {
 public:
  Console(std::FILE* in, std::FILE* out);
  Console(std::vector<std::string> answers, std::FILE* out);

  // " %s": one whitespace-delimited word. `what` names it in the message when input ends.
  std::string ask_word(const char* prompt, const char* what);
  // A yes-or-no answer: the first letter of the word typed (Y or y is yes, anything else no). An
  // answer that begins with none of Y, y, N, n is taken as no with a warning ("answer 'maybe' taken
  // as N"); the letter itself is returned, as typed.
  char ask_char(const char* prompt, const char* what);

  std::FILE* out() const { return out_; }
  bool scripted() const { return in_ == nullptr; }

  // The program that runs the dialogue ("colqd"); it leads every warning.
  void set_program(std::string program) { program_ = std::move(program); }
  const std::string& program() const { return program_; }
  // Where warnings go: standard error unless a caller (a test, the batch) gives another stream.
  void set_err(std::FILE* err) { err_ = err; }
  std::FILE* err() const { return err_; }
  // A warning: input that is possible but likely a slip, or a result the program had to correct.
  // Written as "PROG: warning: TEXT\n" to the error stream, never into a check log or result file;
  // counted, so that a run of several programs can report how many there were.
  void warn(const std::string& text);
  int warnings() const { return warnings_; }
  // Warns of the text of `in` that is not valid UTF-8 (a file saved as Shift_JIS or Big5), naming
  // the file and the first such line; nothing when all of it is.
  void warn_not_utf8(const TextReader& in);

 private:
  std::string next_answer(const char* what);

  std::unique_ptr<TextReader> in_;
  std::FILE* out_;
  std::FILE* err_ = stderr;
  std::string program_ = "rcqd";
  int warnings_ = 0;
  std::vector<std::string> answers_;
  size_t next_ = 0;
};

}  // namespace common

// The console dialogue shared by all programs: prompts, the base name, one-character answers.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/reader.h"

namespace common {

// Asks the dialogue's questions. Interactive: prints each prompt on `out` and reads the answer from
// `in` as scanf's " %s" (a word) and " %c" (a non-blank character) read them. Scripted (command-line
// use, or one program driving another): prints no prompt and hands out the given answers in order.
// Everything else a program shows on the console goes to `out()`.
class Console {
 public:
  Console(std::FILE* in, std::FILE* out);
  Console(std::vector<std::string> answers, std::FILE* out);

  // " %s": one whitespace-delimited word. `what` names it in the message when input ends.
  std::string ask_word(const char* prompt, const char* what);
  // " %c": one non-blank character.
  char ask_char(const char* prompt, const char* what);

  std::FILE* out() const { return out_; }
  bool scripted() const { return in_ == nullptr; }

 private:
  std::string next_answer(const char* what);

  std::unique_ptr<TextReader> in_;
  std::FILE* out_;
  std::vector<std::string> answers_;
  size_t next_ = 0;
};

}  // namespace common

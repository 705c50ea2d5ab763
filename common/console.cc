/*
 * Gives a program its answers from one of two sources, a stream or a prepared list, and sends
 * warnings to a separate stream. Answers from the list are used up in the order of the questions,
 * so a list must match the order in which the program asks.
 */
#include "common/console.h"

#include "common/stop.h"
#include "common/text.h"

namespace common {

Console::Console(std::FILE* in, std::FILE* out)
    : in_(std::make_unique<TextReader>(in, "standard input")), out_(out) {}

// Leaves in_ null, which is what scripted() tests.
Console::Console(std::vector<std::string> answers, std::FILE* out)
    : out_(out), answers_(std::move(answers)) {}

std::string Console::next_answer(const char* what) {
  // An empty answer counts as missing, so ask_char can take the first letter of what is returned.
  if (next_ >= answers_.size() || answers_[next_].empty())
    stop_report("\nNo answer given for %s.", what);
  return answers_[next_++];
}

void Console::warn(const std::string& text) {
  // Counted even when there is no stream to write to.
  ++warnings_;
  if (err_ == nullptr) return;
  std::fprintf(err_, "%s: warning: %s\n", program_.c_str(), escaped_controls(text).c_str());
  std::fflush(err_);
}

void Console::warn_not_utf8(const TextReader& in) {
  if (in.first_line_not_utf8() == 0) return;
  const int n = in.lines_not_utf8();
  warn(
      format("%s:%d: text that is not valid UTF-8%s: it is kept byte for byte, but its titles show "
             "garbled in the report and plots unless bldgeval is given its encoding "
             "(--encoding=SHIFT_JIS, "
             "...) or the file is saved as UTF-8",
             in.name().c_str(), in.first_line_not_utf8(),
             n > 1 ? format(" (on %d lines)", n).c_str() : ""));
}

std::string Console::ask_word(const char* prompt, const char* what) {
  if (scripted()) return next_answer(what);
  std::fputs(prompt, out_);
  std::fflush(out_);
  // Blanks are skipped before the look ahead, so input with nothing but blanks left is reported as
  // ended.
  in_->skip_ws();
  if (in_->peek() == EOF) stop_report("\nInput ended before %s was given.", what);
  return in_->read_word(what);
}

char Console::ask_char(const char* prompt, const char* what) {
  if (scripted()) return next_answer(what)[0];
  std::fputs(prompt, out_);
  std::fflush(out_);
  in_->skip_ws();
  if (in_->peek() == EOF) stop_report("\nInput ended before %s was given.", what);
  std::string word = in_->read_word(what);
  char c = word[0];
  // Only typed answers are warned about; a scripted one has already been returned above.
  if (c != 'Y' && c != 'y' && c != 'N' && c != 'n') warn("answer '" + word + "' taken as N");
  return c;
}

}  // namespace common

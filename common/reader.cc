#include "common/reader.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/stop.h"

namespace common {
namespace {

// White space as the C locale's isspace has it (the programs never change the locale).
bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_xdigit(int c) { return c != EOF && std::isxdigit(static_cast<unsigned char>(c)); }
int lower(int c) { return c == EOF ? EOF : std::tolower(static_cast<unsigned char>(c)); }

// Shows a character of the input in a message.
std::string shown(int c) {
  if (c == EOF) return "end of file";
  if (c == '\n') return "the line end";
  if (c == '\r') return "'\\r'";
  if (c == '\t') return "a tab";
  if (c == ' ') return "a blank";
  return std::string("'") + static_cast<char>(c) + "'";
}

// The text of a number as scanf's %f takes it, rounded once to a 32-bit float as strtof rounds it;
// nothing when the text is not a whole number. Decimal text goes through std::from_chars (the
// same correctly rounded value, several times faster); hex, infinity, nan and values beyond the
// float range through strtof itself.
std::optional<float> to_float(const std::string& s) {
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  const char* last = s.data() + s.size();
  if (s.find_first_of("xXiInN") == std::string::npos && first != last && *first != '+') {
    float v = 0;
    auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc() && r.ptr == last) return v;
    if (r.ec != std::errc::result_out_of_range && r.ec != std::errc()) return std::nullopt;
  }
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

TextReader::TextReader(const std::string& path) : owned_(true), name_(path) { open(path); }

TextReader::TextReader(const std::string& path, std::string shown)
    : owned_(true), name_(std::move(shown)) {
  open(path);
}

void TextReader::open(const std::string& path) {
  const std::string message = "\n File <" + name_ + "> open failed.";
  f_ = std::fopen(path.c_str(), "r");
  if (f_ == nullptr) throw Stop(message, std::strerror(errno));
  struct stat st;
  if (::fstat(::fileno(f_), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f_);
    f_ = nullptr;
    throw Stop(message, "is a folder, not a file");
  }
  start_buffered();
}

// Called by a constructor: a first read that fails closes the stream (no destructor runs).
void TextReader::start_buffered() {
  buf_.resize(kBufferSize);
  try {
    // a UTF-8 byte-order mark
    if (refill() && len_ >= 3 && std::memcmp(buf_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
  } catch (...) {
    std::fclose(f_);
    f_ = nullptr;
    throw;
  }
}

// A read that fails is not the end of the file: the run stops naming the file.
bool TextReader::refill() {
  errno = 0;
  len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
  pos_ = 0;
  if (std::ferror(f_))
    throw Stop::report("\n" + name_ + ": cannot read", std::strerror(errno != 0 ? errno : EIO));
  return len_ > 0;
}

TextReader::TextReader(std::FILE* stream, std::string name) : f_(stream), name_(std::move(name)) {}

TextReader::TextReader(std::FILE* stream, std::string name, Owned)
    : f_(stream), owned_(true), name_(std::move(name)) {
  start_buffered();
}

TextReader::~TextReader() {
  if (owned_ && f_ != nullptr) std::fclose(f_);
}

// One character. A file is read through the reader's own buffer; a stream it does not own (the
// console) a character at a time, so that an answer is taken as soon as it is typed.
int TextReader::get() {
  int c;
  if (buffered()) {
    if (pos_ == len_ && !refill()) return EOF;
    c = static_cast<unsigned char>(buf_[pos_++]);
  } else {
    c = std::getc(f_);
  }
  if (c == '\n') ++line_;
  return c;
}

// Gives back the character get() has just returned (the only one ever given back).
void TextReader::unget(int c) {
  if (c == EOF) return;
  if (c == '\n') --line_;
  if (buffered())
    --pos_;
  else
    std::ungetc(c, f_);
}

int TextReader::peek() {
  if (buffered()) {
    if (pos_ == len_ && !refill()) return EOF;
    return static_cast<unsigned char>(buf_[pos_]);
  }
  int c = std::getc(f_);
  if (c != EOF) std::ungetc(c, f_);
  return c;
}

bool TextReader::at_end() {
  skip_ws();
  return peek() == EOF;
}

void TextReader::number_end(const char* what, const std::string& text, int line, bool whole) {
  int c = peek();
  if (c == EOF || is_space(c)) return;
  pending_ = {true, what, text, line, whole};
}

// The character after the last number is not white space and the next directive is not the literal
// it could be: the number was mistyped.
void TextReader::check_number_end() {
  if (!pending_.active) return;
  PendingNumber p = pending_;
  pending_.active = false;
  std::string token = p.text;
  int c = get();
  while (c != EOF && !is_space(c) && token.size() < 40) {
    token += static_cast<char>(c);
    c = get();
  }
  unget(c);
  std::string where = name_ + ":" + std::to_string(p.line) + ": ";
  if (!context_.empty()) where += context_ + ": ";
  throw Stop::report("\n" + where + p.what + ": '" + token + "' is not " +
                     (p.whole ? "a whole number" : "a number"));
}

void TextReader::skip_ws() {
  check_number_end();
  int c;
  do c = get();
  while (is_space(c));
  unget(c);
}

std::string TextReader::found_here() {
  int c = get();
  if (c == EOF || is_space(c)) {
    unget(c);
    return shown(c);
  }
  std::string word;
  while (c != EOF && !is_space(c) && word.size() < 24) {
    word += static_cast<char>(c);
    c = get();
  }
  unget(c);
  return "'" + word + "'";
}

void TextReader::fail(const char* what, const std::string& found) {
  std::string where = name_ + ":" + std::to_string(line_) + ": ";
  if (!context_.empty()) where += context_ + ": ";
  throw Stop::report("\n" + where + "expected " + what + ", found " + found);
}

int TextReader::read_int(const char* what) {
  skip_ws();
  const int start_line = line_;
  std::string s;
  int c = get();
  if (c == '+' || c == '-') {
    s += static_cast<char>(c);
    c = get();
  }
  while (is_digit(c)) {
    s += static_cast<char>(c);
    c = get();
  }
  unget(c);
  // the label is made only for the message of a read that fails
  auto label = [what] { return std::string(what) + " (a whole number)"; };
  if (s.empty() || !is_digit(s.back()))
    fail(label().c_str(), s.empty() ? found_here() : "'" + s + "'");
  errno = 0;
  long v = std::strtol(s.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
    fail(label().c_str(), "'" + s + "' (out of range)");
  number_end(what, s, start_line, true);
  last_number_line_ = start_line;
  return static_cast<int>(v);
}

// Takes the longest run of characters that can still begin a number, as scanf's %f does, and
// leaves the first character that cannot.
std::string TextReader::scan_float_text() {
  std::string s;
  auto take = [&](int& c) {
    s += static_cast<char>(c);
    c = get();
  };
  int c = get();
  if (c == '+' || c == '-') take(c);
  if (lower(c) == 'i' || lower(c) == 'n') {
    const char* word = lower(c) == 'i' ? "infinity" : "nan";
    size_t i = 0;
    while (word[i] != '\0' && lower(c) == word[i]) {
      take(c);
      ++i;
    }
    unget(c);
    return s;
  }
  bool hex = false;
  if (c == '0') {
    take(c);
    if (lower(c) == 'x') {
      take(c);
      hex = true;
    }
  }
  auto digit = [&](int ch) { return hex ? is_xdigit(ch) : is_digit(ch); };
  while (digit(c)) take(c);
  if (c == '.') {
    take(c);
    while (digit(c)) take(c);
  }
  if (lower(c) == (hex ? 'p' : 'e')) {
    take(c);
    if (c == '+' || c == '-') take(c);
    while (is_digit(c)) take(c);
  }
  unget(c);
  return s;
}

float TextReader::read_float(const char* what) {
  skip_ws();
  const int start_line = line_;
  std::string s = scan_float_text();
  auto label = [what] { return std::string(what) + " (a number)"; };
  if (s.empty()) fail(label().c_str(), found_here());
  std::optional<float> v = to_float(s);
  if (!v) fail(label().c_str(), "'" + s + "'");
  number_end(what, s, start_line, false);
  last_number_line_ = start_line;
  return *v;
}

std::string TextReader::read_word(const char* what) {
  skip_ws();
  std::string s;
  int c = get();
  while (c != EOF && !is_space(c)) {
    s += static_cast<char>(c);
    c = get();
  }
  unget(c);
  if (s.empty()) fail(what, shown(EOF));
  return s;
}

char TextReader::read_char(const char* what) {
  pending_.active = false;  // "%c" takes the very next character, whatever it is
  int c = get();
  if (c == EOF) fail(what, shown(EOF));
  return static_cast<char>(c);
}

void TextReader::expect(char literal, const char* what) {
  if (pending_.active && peek() != literal) check_number_end();
  pending_.active = false;
  int c = get();
  if (c != literal) {
    unget(c);
    fail(what, c == EOF || is_space(c) ? shown(c) : found_here());
  }
}

std::string TextReader::read_line(const char* what) {
  pending_.active = false;  // the rest of the line, whatever it holds
  std::string s;
  int c = peek();
  if (c == EOF) fail(what, shown(EOF));
  if (buffered()) {
    // whole runs of the buffer up to the line end
    while (pos_ < len_ || refill()) {
      const char* start = buf_.data() + pos_;
      const void* nl = std::memchr(start, '\n', len_ - pos_);
      size_t n = nl == nullptr ? len_ - pos_ : size_t(static_cast<const char*>(nl) - start) + 1;
      s.append(start, n);
      pos_ += n;
      if (nl != nullptr) {
        ++line_;
        break;
      }
    }
    return s;
  }
  while ((c = get()) != EOF) {
    s += static_cast<char>(c);
    if (c == '\n') break;
  }
  return s;
}

}  // namespace common

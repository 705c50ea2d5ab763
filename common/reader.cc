#include "common/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/stop.h"
#include "common/text.h"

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

// A line as read_line returns it, without the carriage return of a CRLF line end (or of a last
// line that ends in one): a file saved on Windows reads as the same file saved on Unix.
std::string without_carriage_return(std::string line) {
  size_t n = line.size();
  if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n')
    line.erase(n - 2, 1);
  else if (n >= 1 && line[n - 1] == '\r')
    line.pop_back();
  return line;
}

}  // namespace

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

TextReader::TextReader(const std::string& path) : owned_(true), name_(path) { open(path); }

TextReader::TextReader(const std::string& path, std::string shown)
    : owned_(true), name_(std::move(shown)) {
  open(path);
}

namespace {

// Why a name that opened is not a text file to read: "" for a regular file.
const char* not_a_file(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is a device, not a file";
}

}  // namespace

// Opened without waiting (a pipe would wait for a writer for ever), judged, then read as usual.
void TextReader::open(const std::string& path) {
  const std::string message = "\n File <" + name_ + "> open failed.\n";
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw Stop(message, std::strerror(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || *not_a_file(st.st_mode) != '\0') {
    const std::string reason =
        *not_a_file(st.st_mode) != '\0' ? not_a_file(st.st_mode) : std::strerror(errno);
    ::close(fd);
    throw Stop(message, reason);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  f_ = ::fdopen(fd, "r");
  if (f_ == nullptr) {
    int err = errno;
    ::close(fd);
    throw Stop(message, std::strerror(err));
  }
  start_or_close();
}

// The first read of a file the reader owns: when it fails, the file is closed before the error
// leaves the constructor.
void TextReader::start_or_close() {
  try {
    start_buffered();
  } catch (...) {
    std::fclose(f_);
    f_ = nullptr;
    throw;
  }
}

void TextReader::start_buffered() {
  buf_.resize(kBufferSize);
  // a UTF-8 byte-order mark
  if (refill() && len_ >= 3 && std::memcmp(buf_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
}

bool TextReader::refill() {
  errno = 0;
  len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
  pos_ = 0;
  if (std::ferror(f_)) read_failed(errno);
  return len_ > 0;
}

void TextReader::read_failed(int err) {
  throw Stop::report("\n" + name_ + ": cannot read: " + std::strerror(err != 0 ? err : EIO));
}

// A character of a stream read a character at a time; a failed read is an error, not the end.
int TextReader::stream_get() {
  errno = 0;
  int c = std::getc(f_);
  if (c == EOF && std::ferror(f_)) read_failed(errno);
  return c;
}

TextReader::TextReader(std::FILE* stream, std::string name) : f_(stream), name_(std::move(name)) {}

TextReader::TextReader(std::FILE* stream, std::string name, Adopt)
    : f_(stream), owned_(true), name_(std::move(name)) {
  start_or_close();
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
    c = stream_get();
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
  int c = stream_get();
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
  field_error(p.line, p.what.c_str(),
              "'" + token + "' is not " + (p.whole ? "a whole number" : "a number"));
}

void TextReader::field_error(int line, const char* what, const std::string& text) {
  std::string where = name_ + ":" + std::to_string(line) + ": ";
  if (!context_.empty()) where += context_ + ": ";
  throw Stop::report("\n" + where + what + ": " + text);
}

void TextReader::skip_ws() {
  line_end_allowed_ = true;
  skip_blanks();
}

void TextReader::skip_blanks() {
  check_number_end();
  int c;
  do c = get();
  while (is_space(c));
  unget(c);
}

// The white space before a field. A field that the format puts on the line of the field before
// it (no line end between them in the format) but that is found on a later line most likely
// stands for a value missing at the end of that line: the first such place is kept, for the
// message of a read that fails later in the same member.
void TextReader::skip_to_field(const char* what, const char* kind) {
  const int before = line_;
  skip_blanks();
  if (line_end_allowed_ || line_ == before || missing_.active || last_field_.empty()) return;
  missing_ = {true, before, std::string(what) + kind, last_field_, context_};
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

// A field that is not there: when the search for it went past the line of the field before it,
// the message says which field that was and where it stood, for the value most likely missing
// there rather than where the reading found something else.
void TextReader::fail_read(const char* what, const std::string& found) {
  if (missing_.active && missing_.context == context_) {
    std::string where = name_ + ":" + std::to_string(missing_.line) + ": ";
    if (!context_.empty()) where += context_ + ": ";
    if (missing_.what == what)  // nothing below was read in its place
      throw Stop::report("\n" + where + "expected " + what + " after " + missing_.after +
                         ", found the line end, then " + found + " on line " +
                         std::to_string(line_));
    throw Stop::report("\n" + where + "expected " + missing_.what + " after " + missing_.after +
                       ", found the line end (a value missing there? the values below were read "
                       "in its place, up to line " +
                       std::to_string(line_) + ": expected " + what + ", found " + found + ")");
  }
  if (last_field_.empty() || line_ <= last_field_line_) fail(what, found);
  std::string expected =
      std::string(what) + " after " + last_field_ + " on line " + std::to_string(last_field_line_);
  fail(expected.c_str(), found);
}

void TextReader::field_read(const char* what) {
  last_field_ = what;
  last_field_line_ = line_;
  line_end_allowed_ = false;
}

void TextReader::set_context(std::string context) {
  if (context != missing_.context) missing_.active = false;
  context_ = std::move(context);
}

int TextReader::read_int(const char* what) {
  skip_to_field(what, " (a whole number)");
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
    fail_read(label().c_str(), s.empty() ? found_here() : "'" + s + "'");
  errno = 0;
  long v = std::strtol(s.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
    fail_read(label().c_str(), "'" + s + "' (out of range)");
  number_end(what, s, start_line, true);
  last_number_line_ = start_line;
  field_read(what);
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
  skip_to_field(what, " (a number)");
  const int start_line = line_;
  std::string s = scan_float_text();
  auto label = [what] { return std::string(what) + " (a number)"; };
  if (s.empty()) fail_read(label().c_str(), found_here());
  std::optional<float> v = to_float(s);
  if (!v) fail_read(label().c_str(), "'" + s + "'");
  if (!std::isfinite(*v)) {
    const bool overflow = s.find_first_of("iInN") == std::string::npos;  // digits, not a word
    field_error(start_line, what,
                "'" + s + "' " +
                    (overflow ? "is out of range (a number must lie within +-3.4e38)"
                              : "is not a finite number"));
  }
  number_end(what, s, start_line, false);
  last_number_line_ = start_line;
  field_read(what);
  return *v;
}

// Text outside ASCII is judged as UTF-8 (the programs' own encoding), once per line.
void TextReader::note_encoding(const std::string& text, int line) {
  if (line == not_utf8_last_) return;
  bool ascii = true;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii || valid_utf8(text)) return;
  if (not_utf8_first_ == 0) not_utf8_first_ = line;
  ++not_utf8_lines_;
  not_utf8_last_ = line;
}

std::string TextReader::read_word(const char* what) {
  skip_to_field(what, "");
  const int start_line = line_;
  std::string s;
  int c = get();
  while (c != EOF && !is_space(c)) {
    s += static_cast<char>(c);
    c = get();
  }
  unget(c);
  if (s.empty()) fail_read(what, shown(EOF));
  note_encoding(s, start_line);
  field_read(what);
  return s;
}

char TextReader::read_char(const char* what) {
  pending_.active = false;  // "%c" takes the very next character, whatever it is
  int c = get();
  if (c == EOF) fail_read(what, shown(EOF));
  // the carriage return of a CRLF line end is part of the line end
  if (c == '\r' && peek() == '\n') c = get();
  line_end_allowed_ = c == '\n';
  return static_cast<char>(c);
}

void TextReader::expect(char literal, const char* what) {
  if (pending_.active && peek() != literal) check_number_end();
  pending_.active = false;
  int c = get();
  if (c != literal) {
    unget(c);
    fail_read(what, c == EOF || is_space(c) ? shown(c) : found_here());
  }
  line_end_allowed_ = false;
}

std::string TextReader::read_line(const char* what) {
  pending_.active = false;  // the rest of the line, whatever it holds
  const int start_line = line_;
  std::string s = read_rest_of_line(what);
  note_encoding(s, start_line);
  line_end_allowed_ = true;
  return s;
}

std::string TextReader::read_rest_of_line(const char* what) {
  std::string s;
  int c = peek();
  if (c == EOF) fail_read(what, shown(EOF));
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
    return without_carriage_return(std::move(s));
  }
  while ((c = get()) != EOF) {
    s += static_cast<char>(c);
    if (c == '\n') break;
  }
  return without_carriage_return(std::move(s));
}

}  // namespace common

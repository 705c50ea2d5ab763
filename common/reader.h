// Formatted reading of the suite's text input files, with scanf's rules and checked reads.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace common {

// The text of a number as read_float takes it (scanf's %f), rounded once to a 32-bit float as
// strtof rounds it; nothing when the text is not a whole number.
std::optional<float> to_float(const std::string& s);

// Reads a text file the way the programs' scanf formats do, one directive per call:
//   skip_ws()      a blank or line end in a format: skips any run of white space;
//   read_int()     %d, read_float() %f, read_word() %s: skip leading white space first;
//   read_char()    %c: the very next character, white space included (a CRLF line end is one
//                  character, '\n');
//   expect(c)      a literal character: it must come next, nothing skipped;
//   read_line()    the rest of the line through its line end, of any length (fgets without a
//                  limit); a carriage return right before the line end (CRLF) is dropped.
// Numbers are accepted as scanf accepts them (%f also takes exponents and hex) and %f goes straight
// to a 32-bit float, rounded once, as scanf's %f does; but a value that is not finite (inf, nan) or
// lies beyond the float range (1e39) is an error of its field: "\nFILE:LINE: CONTEXT: WHAT: 'inf'
// is not a finite number" (or "... '1e39' is out of range (...)"). A read that fails throws Stop
// with "\nFILE:LINE: CONTEXT: expected WHAT, found ...". A number followed at once by a character
// that neither white space nor the format's next literal allows there (`21O`, `39O.0`, `3.0)` for a
// count) is a mistyped number: the error names that number's field with the whole token,
// "\nFILE:LINE: CONTEXT: WHAT: '21O' is not a number", instead of blaming the next field for the
// rest of the token. A UTF-8 byte-order mark at the start of a file (as some editors save) is
// skipped. A read that fails (an I/O error, not the end of the file) throws Stop with
// "\nFILE: cannot read: REASON", the system's reason.
class TextReader {
 public:
  // Opens `path` for reading; throws Stop("\n File <path> open failed.\n") when it does not open or
  // is not a regular file, with the reason (the system's, or "is a folder, not a file", "is a
  // pipe, not a file", ...): a pipe is refused at once, never waited on.
  explicit TextReader(const std::string& path);
  // The same, with `shown` as the name in messages (a file named relative to a building's folder).
  TextReader(const std::string& path, std::string shown);
  // Reads from an open stream that stays owned by the caller (standard input); `name` is for
  // messages.
  TextReader(std::FILE* stream, std::string name);
  // Reads an open file as a file opened by name is read (buffered, a byte-order mark skipped) and
  // closes it at the end.
  struct Adopt {};
  TextReader(std::FILE* stream, std::string name, Adopt);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  void skip_ws();
  int read_int(const char* what);
  float read_float(const char* what);
  // The same, telling the line where the number stands (for messages about its value later).
  int read_int(const char* what, int& line) {
    int v = read_int(what);
    line = last_number_line_;
    return v;
  }
  float read_float(const char* what, int& line) {
    float v = read_float(what);
    line = last_number_line_;
    return v;
  }
  std::string read_word(const char* what);
  char read_char(const char* what);
  void expect(char literal, const char* what);
  std::string read_line(const char* what);

  // The next character without taking it, or EOF.
  int peek();
  // True when only white space (or nothing) is left.
  bool at_end();

  // Context printed in every read error, e.g. "member 3 (C1 exterior)"; empty for none.
  void set_context(std::string context);
  const std::string& name() const { return name_; }
  int line() const { return line_; }
  // Texts read (words and rests of lines) that are not valid UTF-8: the line of the first (0 for
  // none) and how many lines hold such text.
  int first_line_not_utf8() const { return not_utf8_first_; }
  int lines_not_utf8() const { return not_utf8_lines_; }

  // Throws the reader's error for `what` at the current line, naming what stands there.
  [[noreturn]] void fail(const char* what, const std::string& found);

 private:
  int get();
  void unget(int c);
  std::string found_here();
  std::string scan_float_text();
  void open(const std::string& path);
  void start_buffered();
  void start_or_close();
  bool refill();
  int stream_get();
  [[noreturn]] void read_failed(int err);
  bool buffered() const { return !buf_.empty(); }
  // A number just read whose next character is not white space: whether that character belongs
  // there is known only when the next directive comes.
  void number_end(const char* what, const std::string& text, int line, bool whole);
  void check_number_end();
  // "\nFILE:LINE: CONTEXT: WHAT: TEXT", about the field `what` read on `line`.
  [[noreturn]] void field_error(int line, const char* what, const std::string& text);

  struct PendingNumber {
    bool active = false;
    std::string what, text;
    int line = 0;
    bool whole = false;
  };
  PendingNumber pending_;
  int last_number_line_ = 0;
  void note_encoding(const std::string& text, int line);
  // The field just read, for the message of a field missing after it.
  void field_read(const char* what);
  [[noreturn]] void fail_read(const char* what, const std::string& found);
  std::string last_field_;
  int last_field_line_ = 0;
  void skip_blanks();
  void skip_to_field(const char* what, const char* kind);
  // Whether the format allows a line end before the next field (a directive of white space, a
  // line read to its end).
  bool line_end_allowed_ = true;
  struct MissingValue {
    bool active = false;
    int line = 0;             // the line that ends where the value is missing
    std::string what, after;  // the field expected there and the field before it
    std::string context;
  };
  MissingValue missing_;
  std::string read_rest_of_line(const char* what);
  int not_utf8_first_ = 0, not_utf8_lines_ = 0, not_utf8_last_ = 0;

  static constexpr size_t kBufferSize = 1 << 16;
  std::FILE* f_ = nullptr;
  bool owned_ = false;
  std::vector<char> buf_;  // a file's buffer; empty for a stream read a character at a time
  size_t pos_ = 0, len_ = 0;
  std::string name_;
  std::string context_;
  int line_ = 1;
};

}  // namespace common

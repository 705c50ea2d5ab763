#include "common/reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>

#include "common/stop.h"
#include "testing/support/support.h"

namespace common {
namespace {

// Writes `text` to a scratch file named `name` and returns its path.
// A file of the test process's own scratch folder (test processes run side by side).
std::string scratch_file(const std::string& name, const std::string& text) {
  std::string path = (test_support::process_folder() / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const Stop& e) {
    return e.what();
  }
  // A visible marker, so that a read that wrongly succeeds is plain in the failure output.
  return "(no error)";
}

TEST(TextReader, MemberLineAndTitleReadAsTheFormatsSay) {
  // "%c %d:\n\n" then "%d:%c:%c" and the rest of the line.
  TextReader r(scratch_file("a.col", "C 5:\n\n7:M:R  C1 exterior\n 210 4200\n"));
  EXPECT_EQ(r.read_char("the member type"), 'C');
  EXPECT_EQ(r.read_int("the member count"), 5);
  // The ':' directly after 5 leaves the number pending; finding the expected literal there clears
  // it.
  r.expect(':', "':' after the member count");
  r.skip_ws();
  EXPECT_EQ(r.read_int("num"), 7);
  r.expect(':', "':'");
  EXPECT_EQ(r.read_char("SMindex"), 'M');
  r.expect(':', "':'");
  EXPECT_EQ(r.read_char("the section type"), 'R');
  // The title keeps its leading blanks and its line end, as nothing is skipped or trimmed.
  EXPECT_EQ(r.read_line("the title"), "  C1 exterior\n");
  // Three line ends have been taken by now, two after the count and one with the title: 1 + 3 = 4.
  EXPECT_EQ(r.line(), 4);
  EXPECT_EQ(r.read_float("fcp"), 210.0f);
  EXPECT_EQ(r.read_float("fy"), 4200.0f);
  EXPECT_TRUE(r.at_end());
}

TEST(TextReader, CharTakesWhiteSpaceAndSkipWsTakesAnyRun) {
  TextReader r(scratch_file("b.txt", "x \n\t y"));
  EXPECT_EQ(r.read_char("c"), 'x');
  EXPECT_EQ(r.read_char("c"), ' ');
  // The blank after x is already taken, so this run is the line end, the tab and the last blank.
  r.skip_ws();
  EXPECT_EQ(r.read_char("c"), 'y');
}

TEST(TextReader, NumbersAsScanfTakesThem) {
  struct Case {
    const char* text;
    float value;
    int next;  // the character left after the number
  };
  const Case cases[] = {
      {"1.5)", 1.5f, ')'},    {"-2", -2.0f, EOF},     {"+.5 ", 0.5f, ' '},
      {"3.", 3.0f, EOF},      {"1e3:", 1000.0f, ':'}, {"2.5E-1x", 0.25f, 'x'},
      {"0x1.8p1", 3.0f, EOF}, {"  \n 7*", 7.0f, '*'}, {"0.1", 0.1f, EOF},
  };
  for (const Case& c : cases) {
    TextReader r(scratch_file("n.txt", c.text));
    EXPECT_EQ(r.read_float("x"), c.value) << c.text;
    EXPECT_EQ(r.peek(), c.next) << c.text;
  }
}

// A value that is not finite, or beyond what a float holds, is an error of its field at the line
// where it stands, never a value carried into the results; the float range's edges still read.
TEST(TextReader, ValuesThatAreNotFiniteOrBeyondTheFloatRangeAreErrorsOfTheirField) {
  struct Case {
    const char* text;
    const char* message;  // "" for a value read
  };
  const Case cases[] = {
      {"\n inf", "\nS1.col:2: member 1 (C1): fy: 'inf' is not a finite number"},
      {"-Infinity", "\nS1.col:1: member 1 (C1): fy: '-Infinity' is not a finite number"},
      {"nan", "\nS1.col:1: member 1 (C1): fy: 'nan' is not a finite number"},
      {"1e39",
       "\nS1.col:1: member 1 (C1): fy: '1e39' is out of range (a number must lie within +-3.4e38)"},
      {"-0x1p200",
       "\nS1.col:1: member 1 (C1): fy: '-0x1p200' is out of range (a number must lie "
       "within +-3.4e38)"},
      {"3.4028235e38", ""},
      {"-3.4028235e38", ""},
      {"1e-50", ""},  // below the smallest float: zero, as strtof has it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of([&] {
                TextReader r(scratch_file("S1.col", c.text), "S1.col");
                r.set_context("member 1 (C1)");
                r.read_float("fy");
                throw Stop("");
              }),
              c.message)
        << c.text;
  }
}

TEST(TextReader, FloatIsRoundedOnceFromTheText) {
  // 0.1 rounded to float directly, not through a double.
  TextReader r(scratch_file("f.txt", "16777217.5 0.1"));
  // Above 2^24 = 16777216 neighbouring floats are 2 apart. The text lies past the midpoint
  // 16777217, so it rounds up to 16777218.
  EXPECT_EQ(r.read_float("x"), 16777218.0f);
  EXPECT_EQ(r.read_float("x"), 0.1f);
}

// Every number read is the float strtof makes of its text: as the files print them (%.3f, %.4f),
// in full (%.9g), with exponents, at the edges of the float range and below it.
TEST(TextReader, FloatsAsStrtofRoundsThem) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<uint32_t> bits;
  std::string text;
  std::vector<std::string> words;
  const char* formats[] = {"%.3f", "%.4f", "%.9g", "%e", "%.2E"};
  for (int i = 0; i < 20000; ++i) {
    uint32_t b = bits(rng);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (!std::isfinite(f)) continue;
    char w[128];
    std::snprintf(w, sizeof w, formats[i % 5], double(f));
    words.push_back(w);
  }
  for (const char* w : {"1e-50", "3.4028235e38", "1.1754942e-38", "1.4e-45", "0.1", "+0.5", "-0",
                        "16777217", "0x1p-3"})
    words.push_back(w);
  for (const std::string& w : words) text += w + "\n";
  TextReader r(scratch_file("floats.txt", text));
  for (const std::string& w : words) {
    float want = std::strtof(w.c_str(), nullptr);
    float got = r.read_float("x");
    EXPECT_TRUE(std::memcmp(&got, &want, sizeof got) == 0) << w;
  }
}

TEST(TextReader, IntStopsAtTheFirstNonDigit) {
  TextReader r(scratch_file("d.txt", "12:3.5 -4)"));
  EXPECT_EQ(r.read_int("n"), 12);
  r.expect(':', "':'");
  EXPECT_EQ(r.read_int("n"), 3);
  // read_char drops the pending 3 and takes the point, so 5 is read as a number of its own.
  // Another read_int here would instead report '3.5' as not a whole number.
  EXPECT_EQ(r.read_char("c"), '.');
  EXPECT_EQ(r.read_int("n"), 5);
  EXPECT_EQ(r.read_int("n"), -4);
  r.expect(')', "')'");
}

TEST(TextReader, WordAndLineOfAnyLength) {
  std::string long_title(300, 'x');
  TextReader r(scratch_file("w.txt", "  O-O" + long_title + "\n12\nlast"));
  EXPECT_EQ(r.read_word("shape"), "O-O" + long_title);
  // read_word stops in front of the line end, so only that is left of the line.
  EXPECT_EQ(r.read_line("rest"), "\n");
  EXPECT_EQ(r.read_int("n"), 12);
  EXPECT_EQ(r.read_line("rest"), "\n");
  EXPECT_EQ(r.read_line("rest"), "last");  // a last line without its line end
}

// A field that the format puts on the line of the field before it, but that is not there, is
// reported at that line, naming the field before it: a value missing at the end of a line is told
// where it is missing, not where the reading later found something else. A field the format puts
// on a new line names the field before it and its line; one missing on the same line is told as
// it stands.
TEST(TextReader, ErrorsNameFileLineContextAndWhatStandsThere) {
  std::string path = scratch_file("S1.col", "1 2\n\n  abc\n");
  struct Case {
    std::function<void(TextReader&)> read;
    std::string message;
  };
  const Case cases[] = {
      {[](TextReader& r) {
         r.read_int("a");
         r.read_int("b");
         r.read_float("the hoop spacing She");
       },
       ":1: expected the hoop spacing She (a number) after b, found the line end, then 'abc' on "
       "line 3"},
      {[](TextReader& r) {
         r.read_int("a");
         r.read_int("b");
         r.skip_ws();  // the format's line end
         r.read_float("the hoop spacing She");
       },
       ":3: expected the hoop spacing She (a number) after b on line 1, found 'abc'"},
      {[](TextReader& r) {
         r.read_int("a");
         r.expect(')', "')' after the bar count");
       },
       ":1: expected ')' after the bar count, found a blank"},
      {[](TextReader& r) {
         r.read_int("a");
         r.read_int("b");
         r.read_int("c");
       },
       ":1: expected c (a whole number) after b, found the line end, then 'abc' on line 3"},
      {[](TextReader& r) {
         r.read_int("a");
         r.read_int("b");
         r.read_word("w");
         r.read_word("the shape");
       },
       ":1: expected w after b, found the line end (a value missing there? the values below were "
       "read in its place, up to line 4: expected the shape, found end of file)"},
      {[](TextReader& r) {
         r.read_int("a");
         r.read_int("b");
         r.read_word("w");
         r.read_line("l");
         r.read_line("the title");
       },
       ":1: expected w after b, found the line end (a value missing there? the values below were "
       "read in its place, up to line 4: expected the title, found end of file)"},
  };
  for (const Case& c : cases) {
    TextReader r(path);
    EXPECT_EQ(error_of([&] { c.read(r); }), "\n" + path + c.message);
  }
  TextReader r(path);
  r.set_context("member 3");
  EXPECT_EQ(
      error_of([&] {
        r.read_int("a");
        r.read_int("b");
        r.read_float("N");
      }),
      "\n" + path +
          ":1: member 3: expected N (a number) after b, found the line end, then 'abc' on line 3");
}

TEST(TextReader, MalformedNumbersFail) {
  // The scan takes "1e+" whole, but only its "1" converts, and leftover text makes the read fail.
  // The others hold no number at all.
  for (const char* text : {"-x", ".", "1e+", "e5", "in"}) {
    TextReader r(scratch_file("m.txt", text));
    EXPECT_NE(error_of([&] { r.read_float("x"); }), "(no error)") << text;
  }
  TextReader big(scratch_file("big.txt", "99999999999"));
  // The value exceeds INT_MAX; where long has 64 bits strtol accepts it, and the reader's own
  // range test must catch it.
  EXPECT_NE(error_of([&] { big.read_int("n"); }).find("out of range"), std::string::npos);
}

TEST(TextReader, MistypedNumberIsReportedAsItsOwnFieldWithTheWholeToken) {
  struct Case {
    const char* text;
    std::function<void(TextReader&)> read;
    const char* message;
  };
  const Case cases[] = {
      // a letter O for a zero: fcp, not the field after it
      {"\n 21O 4200 6300 2800\n",
       [](TextReader& r) {
         // This read succeeds with 21 and leaves the O; the read of fy then throws, under the name
         // and line kept for fcp.
         r.read_float("fcp");
         r.read_float("fy");
       },
       ":2: member 1 (C1): fcp: '21O' is not a number"},
      // the same slip in the middle of a number: the mass, not the floor height after it
      {"S1.sum 39O.0 3.4\n",
       [](TextReader& r) {
         r.read_word("file");
         r.read_float("the floor mass");
         r.read_float("the floor height");
       },
       ":1: member 1 (C1): the floor mass: '39O.0' is not a number"},
      // a count typed with decimals before its closing parenthesis
      {" 5.0 3.0) 8 8 8",
       [](TextReader& r) {
         r.read_float("pos");
         r.read_int("the bar count");
         // The next character is '.', not ')', so the pending 3 is reported with the rest of its
         // token.
         r.expect(')', "')' after the bar count");
       },
       ":1: member 1 (C1): the bar count: '3.0)' is not a whole number"},
      // the slip at the end of the file
      {"210 4200x",
       [](TextReader& r) {
         r.read_float("fcp");
         r.read_float("fy");
         // at_end() skips white space first, and that is where the pending number is checked.
         r.at_end();
       },
       ":1: member 1 (C1): fy: '4200x' is not a number"},
  };
  for (const Case& c : cases) {
    std::string path = scratch_file("t.col", c.text);
    TextReader r(path);
    r.set_context("member 1 (C1)");
    EXPECT_EQ(error_of([&] { c.read(r); }), "\n" + path + c.message) << c.text;
  }
}

TEST(TextReader, LiteralsAndCharactersDirectlyAfterANumberAreStillTakenAsTheFormatSays) {
  TextReader r(scratch_file("ok.txt", "7:M:R 12) 1.5x 8"));
  EXPECT_EQ(r.read_int("num"), 7);
  r.expect(':', "':'");
  EXPECT_EQ(r.read_char("SMindex"), 'M');
  r.expect(':', "':'");
  EXPECT_EQ(r.read_char("type"), 'R');
  EXPECT_EQ(r.read_int("count"), 12);
  r.expect(')', "')'");
  EXPECT_EQ(r.read_float("x"), 1.5f);
  // read_line drops the pending 1.5, where a further number read would have reported '1.5x'.
  EXPECT_EQ(r.read_line("rest"), "x 8");  // the rest of a line takes whatever follows
}

// A file saved with CRLF line ends reads as the same file with LF line ends: the carriage return
// of a line end stays out of the texts that run to the end of the line, and a character field at
// a line end reads the line end. A carriage return elsewhere is kept.
TEST(TextReader, CarriageReturnOfACrlfLineEndIsPartOfTheLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"  C1 exterior\r\nnext\r\n", {"  C1 exterior\n", "next\n"}},
      {"last\r", {"last"}},
      {"a\rb\r\r\n", {"a\rb\r\n"}},  // only the one right before the line end
      {"\r\n", {"\n"}},
  };
  for (const Case& c : cases) {
    for (bool buffered : {true, false}) {
      std::FILE* f = std::fopen(scratch_file("crlf.col", c.text).c_str(), "r");
      std::unique_ptr<TextReader> r =
          buffered ? std::make_unique<TextReader>(f, "crlf.col", TextReader::Adopt{})
                   : std::make_unique<TextReader>(f, "crlf.col");
      std::vector<std::string> lines;
      while (r->peek() != EOF) lines.push_back(r->read_line("the title"));
      EXPECT_EQ(lines, c.lines) << c.text;
      if (!buffered) std::fclose(f);
    }
  }
  TextReader header(scratch_file("W.wal", "W 1:\r\n\r\n1:M:---  W1\r\n"));
  EXPECT_EQ(header.read_char("the member type"), 'W');
  EXPECT_EQ(header.read_int("the member count"), 1);
  header.expect(':', "':'");
  EXPECT_EQ(header.read_char("the index"), '\n');
  EXPECT_EQ(header.line(), 2);
  EXPECT_EQ(header.read_int("num"), 1);
  header.expect(':', "':'");
  EXPECT_EQ(header.read_char("the index"), 'M');
  header.expect(':', "':'");
  EXPECT_EQ(header.read_line("the title"), "---  W1\n");
}

TEST(TextReader, ByteOrderMarkAtTheStartIsSkipped) {
  TextReader r(scratch_file("bom.col",
                            "\xEF\xBB\xBF"
                            "C 5:\n"));
  EXPECT_EQ(r.read_char("the member type"), 'C');
  TextReader plain(scratch_file("plain.col",
                                "\xEF"
                                "C"));  // not a mark: read as it stands
  // Two bytes are too short for the three-byte mark. The literal is split in the source because
  // "\xEFC" would be read as one hex escape.
  EXPECT_EQ(plain.read_char("c"), '\xEF');
}

// A named pipe in the scratch folder, made anew.
std::string fifo_path() {
  std::string path = (test_support::process_folder() / "S1.fifo").string();
  ::unlink(path.c_str());
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return path;
}

TEST(TextReader, OpenFailuresKeepTheMessageAndTellTheReason) {
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"/nonexistent/S9.col", "No such file or directory"},
      {::testing::TempDir(), "is a folder, not a file"},
      {"/dev/null", "is a device, not a file"},
      {fifo_path(), "is a pipe, not a file"},  // refused at once, not waited on
  };
  for (const Case& c : cases) {
    try {
      TextReader r(c.path);
      ADD_FAILURE() << c.path;
    } catch (const Stop& e) {
      EXPECT_EQ(std::string(e.what()), "\n File <" + c.path + "> open failed.\n");
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
  try {
    TextReader r("/nonexistent/b1/S1.sum", "S1.sum");
    ADD_FAILURE();
  } catch (const Stop& e) {
    EXPECT_STREQ(e.what(), "\n File <S1.sum> open failed.\n");
  }
}

// A stream whose reads give `text` in pieces of `piece` bytes and fail with EIO from read call
// number `failing_read` on (from 1): a disk that fails in the middle of a file.
struct FailingReads {
  std::string text;
  size_t piece;
  int failing_read;
  size_t at = 0;
  int reads = 0;

  static ssize_t read(void* cookie, char* buf, size_t size) {
    auto* self = static_cast<FailingReads*>(cookie);
    if (++self->reads >= self->failing_read) {
      errno = EIO;
      return -1;
    }
    size_t n = std::min({size, self->piece, self->text.size() - self->at});
    std::memcpy(buf, self->text.data() + self->at, n);
    self->at += n;
    return static_cast<ssize_t>(n);
  }
  std::FILE* open() {
    cookie_io_functions_t io{};
    io.read = &FailingReads::read;
    return ::fopencookie(this, "r", io);
  }
};

// A read error in the middle of a file stops the reading with the file's name and the system's
// reason; it is never taken for the end of the file, whether the reader buffers the file or takes
// a stream a character at a time, and whichever read fails.
TEST(TextReader, AFailingReadStopsInsteadOfEndingTheFile) {
  std::string text = "4:\n";
  for (int i = 0; i < 4000; ++i) text += "    0.050     235.006       -        -----\n";
  for (int failing_read : {1, 2, 7}) {
    for (bool buffered : {true, false}) {
      FailingReads disk{text, 4096, failing_read};
      std::FILE* f = disk.open();
      ASSERT_NE(f, nullptr);
      std::string message = error_of([&] {
        std::unique_ptr<TextReader> r =
            buffered ? std::make_unique<TextReader>(f, "S1.sum", TextReader::Adopt{})
                     : std::make_unique<TextReader>(f, "S1.sum");
        while (!r->at_end()) r->read_line("a line");
      });
      if (!buffered) std::fclose(f);
      EXPECT_EQ(message, "\nS1.sum: cannot read: Input/output error")
          << "read " << failing_read << (buffered ? " buffered" : " a character at a time");
    }
  }
}

}  // namespace
}  // namespace common

/*
 * Checks the console dialogue over in-memory streams, feeding a text as the typed input and
 * comparing everything printed with the expected text. A prompt or warning too many therefore
 * fails a test just as a missing one does. Where warnings matter, a second Dialogue serves merely
 * as the error stream.
 */
#include "common/console.h"

#include <gtest/gtest.h>

#include "common/stop.h"

namespace common {
namespace {

// Runs a dialogue over `input`, returning what it printed.
struct Dialogue {
  explicit Dialogue(const std::string& input) {
    // fmemopen reads the buffer it is given in place, so the text is kept in a member that
    // outlives the stream.
    text = input;
    in = fmemopen(text.data(), text.size(), "r");
    out = open_memstream(&buf, &len);
  }
  ~Dialogue() {
    std::fclose(in);
    std::fclose(out);
    // The buffer of open_memstream belongs to the caller and is final once the stream is closed,
    // so it is freed after the fclose.
    std::free(buf);
  }
  std::string printed() {
    // buf and len are brought up to date by a flush or a close; without this they could lag behind
    // what was printed.
    std::fflush(out);
    return std::string(buf, len);
  }
  std::string text;
  std::FILE* in;
  std::FILE* out;
  char* buf = nullptr;
  size_t len = 0;
};

TEST(Console, ReadsWordThenNonBlankCharacterAfterPrompts) {
  Dialogue d("  S1\n\n  y Y");
  Console c(d.in, d.out);
  EXPECT_EQ(c.ask_word("\nInput file name:", "the base name"), "S1");
  EXPECT_EQ(c.ask_char("\nConsider biaxial bending effect?(Y/N)", "the answer"), 'y');
  EXPECT_EQ(c.ask_char("\nAgain?", "the answer"), 'Y');
  EXPECT_EQ(d.printed(), "\nInput file name:\nConsider biaxial bending effect?(Y/N)\nAgain?");
}

TEST(Console, AYesOrNoAnswerIsAWholeWordDecidedByItsFirstLetter) {
  Dialogue d("S1 Yes no\n maybe\n");
  Dialogue err("");
  Console c(d.in, d.out);
  c.set_program("storysum");
  c.set_err(err.out);
  c.ask_word("\nInput file name:", "the base name");
  // The whole of "Yes" must be consumed here: if the Y alone were read, the "es" left over would
  // answer the next question.
  EXPECT_EQ(c.ask_char("\nWith RC columns?(Y/N):", "a"), 'Y');
  EXPECT_EQ(c.ask_char("\nWith RC walls?(Y/N):", "b"), 'n');
  EXPECT_EQ(c.ask_char("\nWith Brick walls?(Y/N):", "c"), 'm');  // kept as typed, taken as no
  EXPECT_EQ(err.printed(), "storysum: warning: answer 'maybe' taken as N\n");
  EXPECT_EQ(c.warnings(), 1);
  EXPECT_EQ(d.printed(),
            "\nInput file name:\nWith RC columns?(Y/N):\nWith RC walls?(Y/N):"
            "\nWith Brick walls?(Y/N):");
}

TEST(Console, EndOfInputWhereAnAnswerIsDueStops) {
  // After S1 just white space remains, so the second question finds the end of input once the
  // blanks are skipped.
  Dialogue d("S1\n  \n");
  Console c(d.in, d.out);
  c.ask_word("\nInput file name:", "the base name");
  try {
    c.ask_char("\nWith RC walls?(Y/N):", "the RC-wall answer");
    FAIL();
  } catch (const Stop& e) {
    EXPECT_STREQ(e.what(), "\nInput ended before the RC-wall answer was given.");
  }
}

TEST(Console, ScriptedAnswersPrintNoPrompt) {
  Dialogue d("");
  Console c({"S2", "N"}, d.out);
  EXPECT_EQ(c.ask_word("\nInput file name:", "the base name"), "S2");
  EXPECT_EQ(c.ask_char("\nConsider?", "the answer"), 'N');
  EXPECT_EQ(d.printed(), "");
  // Both scripted answers have been handed out, so a third question stops.
  EXPECT_THROW(c.ask_char("\nMore?", "the answer"), Stop);
}

TEST(Console, WarningsGoToTheErrorStreamWithTheProgramNameAndAreCounted) {
  Dialogue d("");
  Dialogue err("");
  Console c({"S1"}, d.out);
  c.set_program("colqd");
  c.set_err(err.out);
  c.warn("S1.col: member 2 (C2): fcp 21 is below 70 kgf/cm2 (MPa typed for kgf/cm2?)");
  c.warn("second");
  EXPECT_EQ(c.warnings(), 2);
  EXPECT_EQ(err.printed(),
            "colqd: warning: S1.col: member 2 (C2): fcp 21 is below 70 kgf/cm2 (MPa typed for "
            "kgf/cm2?)\ncolqd: warning: second\n");
  EXPECT_EQ(d.printed(), "");
}

}  // namespace
}  // namespace common

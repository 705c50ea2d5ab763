/*
 * Checks how values typed into input files are judged: a merely unlikely one gives a warning on
 * the console, an impossible one throws Stop, and an ordinary one gives no output. The warning
 * tests send the console's error stream into memory and compare the text written there, while the
 * stopping tests compare the text of the exception. The remaining tests cover when the place of a
 * message is built, the contents of the bounds table, and English ordinals.
 */
#include "common/plausibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "common/stop.h"

namespace common {
namespace {

// A Console whose warnings are kept in memory.
struct Warnings {
  // The stream is given the addresses of buf and len, so both must be declared before it: members
  // are initialized in declaration order, and their defaults would otherwise be set after the
  // call.
  Warnings() : stream(open_memstream(&buf, &len)), console(std::vector<std::string>{}, nullptr) {
    console.set_program("colqd");
    console.set_err(stream);
  }
  // The stream is closed first because it still uses the buffer; open_memstream leaves freeing
  // that buffer to the caller.
  ~Warnings() {
    std::fclose(stream);
    std::free(buf);
  }
  std::string text() {
    // buf and len are current only after a flush, and a later write may move the buffer, so the
    // text is returned as a copy.
    std::fflush(stream);
    return std::string(buf, len);
  }
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* stream;
  Console console;
};

// Gives "" when f returns normally, so a check that fails to stop shows up as a mismatch with the
// expected message.
std::string stop_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const Stop& e) {
    return e.what();
  }
  return "";
}

TEST(Plausibility, SlipsAreWarnedWithTheValueTheBoundAndTheLikelyCause) {
  struct Case {
    Quantity q;
    const char* field;
    double value;
    const char* warning;  // "" for none
  };
  const Case cases[] = {
      {Quantity::concrete_strength, "fcp", 21,
       "fcp 21 kgf/cm2 is below the plausible concrete "
       "strength of 70.4 kgf/cm2 (MPa typed for kgf/cm2?)"},
      {Quantity::concrete_strength, "fcp", 2100,
       "fcp 2100 kgf/cm2 is above the plausible concrete "
       "strength of 1000 kgf/cm2 (a digit too many?)"},
      {Quantity::concrete_strength, "fcp", 210, ""},
      {Quantity::concrete_strength, "fcp", 70.4, ""},  // the bounds themselves are plausible
      {Quantity::concrete_strength, "fcp", 70.2,
       "fcp 70.2 kgf/cm2 is below the plausible concrete "
       "strength of 70.4 kgf/cm2 (MPa typed for kgf/cm2?)"},
      {Quantity::steel_strength, "fy", 420,
       "fy 420 kgf/cm2 is below the plausible steel strength "
       "of 1500 kgf/cm2 (MPa typed for kgf/cm2?)"},
      {Quantity::floor_mass, "the floor mass", 390000,
       "the floor mass 390000 t is above the plausible floor mass of 20000 t (kg typed for t?)"},
      {Quantity::initial_damping, "the initial damping", 0.05,
       "the initial damping 0.05% is below the plausible initial damping of 1% (percent, not a "
       "fraction?)"},
      {Quantity::initial_damping, "the initial damping", 5, ""},
      {Quantity::kappa, "kappa", 0, ""},  // no hysteretic damping: a meaning of its own
      {Quantity::member_dimension, "H", 0.9,
       "H 0.9 cm is below the plausible member dimension of "
       "5 cm (m typed for cm?)"},
  };
  for (const Case& c : cases) {
    Warnings w;
    Plausibility(w.console, "S2.col:4: member 1 (C1)").check(c.q, c.field, c.value);
    // The whole output is compared, so a row without a warning demands an empty stream and a
    // second warning would fail the others.
    std::string expected =
        *c.warning == '\0'
            ? ""
            : std::string("colqd: warning: S2.col:4: member 1 (C1): ") + c.warning + "\n";
    EXPECT_EQ(w.text(), expected) << c.field << " " << c.value;
  }
}

TEST(Plausibility, ImpossibleValuesStopNamingFileLineAndField) {
  struct Case {
    Quantity q;
    const char* field;
    double value;
    const char* message;
  };
  // NaN has a row of its own because every ordered comparison with it is false: a test such as
  // value <= 0 would let it through.
  const Case cases[] = {
      {Quantity::floor_mass, "the floor mass", -390,
       "the floor mass: -390 t must be greater than 0 t (floor mass)"},
      {Quantity::floor_mass, "the floor mass", 0,
       "the floor mass: 0 t must be greater than 0 t (floor mass)"},
      {Quantity::kappa, "kappa", 6.7,
       "kappa: 6.7 must be between 0 and 1 (damping modification kappa)"},
      {Quantity::kappa, "kappa", -0.1,
       "kappa: -0.1 must be between 0 and 1 (damping modification kappa)"},
      {Quantity::initial_damping, "the initial damping", -5,
       "the initial damping: -5% must be at least 0% (initial damping)"},
      {Quantity::concrete_strength, "fcp", NAN,
       "fcp: nan kgf/cm2 must be greater than 0 kgf/cm2 (concrete strength)"},
  };
  for (const Case& c : cases) {
    Warnings w;
    EXPECT_EQ(stop_text([&] {
                Plausibility(w.console, "b.idx:3: floor 2").check(c.q, c.field, c.value);
              }),
              std::string("\nb.idx:3: floor 2: ") + c.message);
  }
}

// The place of a message is made only when a message is written: a member of plausible values
// costs no text at all.
TEST(Plausibility, WhereIsMadeOnlyForAMessage) {
  Warnings w;
  int made = 0;
  Plausibility at(w.console, [&made] {
    ++made;
    return std::string("S1.col:4: member 1 (C1)");
  });
  at.check(Quantity::concrete_strength, "fcp", 210);
  at.positive("b", 40, "cm");
  EXPECT_EQ(made, 0);
  at.check(Quantity::concrete_strength, "fcp", 21);  // MPa typed for kgf/cm2
  EXPECT_EQ(made, 1);
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(w.text().rfind("colqd: warning: S1.col:4: member 1 (C1): fcp", 0), 0u) << w.text();
}

TEST(Plausibility, EveryRowGivesItsReason) {
  for (const Bound& b : plausibility_table()) {
    // A reason of 40 characters or fewer fails, so an empty or one-word entry cannot pass.
    EXPECT_GT(std::string(b.reason).size(), 40u) << b.name;
    EXPECT_LE(b.low, b.high) << b.name;
  }
}

// The last digit alone does not decide the suffix: 11 and 13 take "th" although 1 and 3 take "st"
// and "rd", while 22 follows 2 again.
TEST(Ordinal, EnglishSuffixes) {
  EXPECT_EQ(ordinal(1), "1st");
  EXPECT_EQ(ordinal(2), "2nd");
  EXPECT_EQ(ordinal(3), "3rd");
  EXPECT_EQ(ordinal(5), "5th");
  EXPECT_EQ(ordinal(11), "11th");
  EXPECT_EQ(ordinal(13), "13th");
  EXPECT_EQ(ordinal(22), "22nd");
}

}  // namespace
}  // namespace common

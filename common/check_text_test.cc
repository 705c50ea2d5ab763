#include "common/check_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/stop.h"

namespace common {
namespace {

// A code character that does not print is named, never written raw into a message; a byte above
// 127 is shown by its value 0 to 255, whatever the signedness of char.
TEST(Shown, PrintableQuotedOthersNamed) {
  const struct {
    char c;
    const char* text;
  } cases[] = {{'S', "'S'"},
               {'-', "'-'"},
               {'\n', "(a line end)"},
               {'\r', "(a line end)"},
               {' ', "(a blank)"},
               {'\t', "(a blank)"},
               {'\x07', "(character 7)"},
               {'\0', "(character 0)"},
               {'\xe6', "(character 230)"}};
  for (const auto& c : cases) EXPECT_EQ(shown(c.c), c.text) << int(c.c);
}

// Zero, a negative value and NaN stop with the field, the value, its unit (none for a ratio) and
// why it must be positive; a positive value passes.
TEST(Positive, NotGreaterThanZeroStopsNamingFieldValueUnitAndWhy) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  Console console(std::vector<std::string>{}, sink);
  Plausibility at(console, "t.col:6: member 1 (C1)");
  auto stop_of = [&](float value, const char* unit) -> std::string {
    try {
      positive(at, "She", value, unit, "the shear strength divides by it");
    } catch (const Stop& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(stop_of(0, "cm"),
            "\nt.col:6: member 1 (C1): She: 0 cm must be greater than 0 (the shear strength "
            "divides by it)");
  EXPECT_EQ(stop_of(-2.5f, ""),
            "\nt.col:6: member 1 (C1): She: -2.5 must be greater than 0 (the shear strength "
            "divides by it)");
  EXPECT_EQ(stop_of(std::nanf(""), "cm"),
            "\nt.col:6: member 1 (C1): She: nan cm must be greater than 0 (the shear strength "
            "divides by it)");
  EXPECT_EQ(stop_of(0.1f, "cm"), "");
  std::fclose(sink);
}

}  // namespace
}  // namespace common

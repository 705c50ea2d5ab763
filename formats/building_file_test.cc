#include "formats/building_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stop.h"
#include "formats/pushover_file.h"
#include "testing/support/support.h"

namespace formats {
namespace {

capspec::DampingInput damping(float kappa, float percent, int index,
                              std::vector<capspec::SpectrumPair> pairs = {}) {
  capspec::DampingInput d;
  d.kappa = kappa;
  d.damping = percent;
  d.spectra_index = index;
  d.pairs = std::move(pairs);
  return d;
}

void expect_same_damping(const capspec::DampingInput& back, const capspec::DampingInput& d) {
  EXPECT_EQ(back.kappa, d.kappa);
  EXPECT_EQ(back.damping, d.damping);
  EXPECT_EQ(back.h0, float(double(d.damping) * 0.01));
  EXPECT_EQ(back.spectra_index, d.spectra_index);
  ASSERT_EQ(back.pairs.size(), d.spectra_index == 0 ? d.pairs.size() : 0u);
  for (size_t k = 0; k < back.pairs.size(); ++k) {
    EXPECT_EQ(back.pairs[k].T, d.pairs[k].T) << k;
    EXPECT_EQ(back.pairs[k].C, d.pairs[k].C) << k;
  }
}

// Floors of bldgpga's building file and the damping line read back as written, every float to
// its last bit: a table of buildings from one floor to the most a building may have, with a
// built-in spectrum and with a supplied table (equal periods, a step, included).
TEST(BuildingFile, WhatIsWrittenReadsBack) {
  const std::vector<capspec::SpectrumPair> table = {
      {0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.8f}, {2.0f, 0.1234567f}};
  BuildingInput one{{{"S1.sum", 390.0f, 3.4f}}, damping(0.67f, 5, 1)};
  BuildingInput seven;
  for (int i = 1; i <= kMaxFloors; ++i)
    seven.floors.push_back({"../shared/S" + std::to_string(i) + ".sum", 1.0f / 3 * i, 3.45f * i});
  seven.damping = damping(1.0f, 0.1f, 0, table);
  BuildingInput odd{{{"a.sum", 1e-6f, 123456.789f}, {"b.sum", 16777215.0f, 0.0f}},
                    damping(0.33f, 0, 3)};
  for (const BuildingInput& b : {one, seven, odd}) {
    SCOPED_TRACE(b.floors.size());
    const std::string path = (test_support::process_folder() / "round_trip.idx").string();
    {
      common::OutputFile f(path, common::OutputFile::result);
      write_building_file(f, b);
      f.commit();
    }
    common::TextReader in(path, "B.idx");
    const BuildingInput back = read_building_file(in);
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(back.floors.size(), b.floors.size());
    for (size_t i = 0; i < b.floors.size(); ++i) {
      EXPECT_EQ(back.floors[i].file, b.floors[i].file) << i;
      EXPECT_EQ(back.floors[i].m, b.floors[i].m) << i;
      EXPECT_EQ(back.floors[i].H, b.floors[i].H) << i;
      EXPECT_EQ(back.floors[i].line, int(i) + 2) << i;
    }
    expect_same_damping(back.damping, b.damping);
  }
}

// curvepga's building file with its curve reads back as written: a table of files with the
// fewest points a curve may have and a long one, a built-in and a supplied spectrum.
TEST(PushoverFile, WhatIsWrittenReadsBack) {
  PushoverInput two;
  two.m = {390.0f};
  two.H = {1.0f};
  two.damping = damping(0.67f, 5, 2);
  two.curve = {{0, 0}, {12.5f, 3200.25f}};
  PushoverInput long_curve;
  long_curve.m = {390.0f, 390.0f, 370.0f};
  long_curve.H = {3.4f, 6.8f, 10.2f};
  long_curve.damping = damping(1.0f, 3, 0, {{0.1f, 1.0f}, {0.8f, 0.5f}});
  for (int j = 0; j < 40; ++j)
    long_curve.curve.push_back({0.1f * j, 5000.0f * j / (j + 3.0f), 0, 0});
  for (const PushoverInput& p : {two, long_curve}) {
    SCOPED_TRACE(p.curve.size());
    const std::string path = (test_support::process_folder() / "round_trip_pushover.idx").string();
    {
      common::OutputFile f(path, common::OutputFile::result);
      write_pushover_file(f, p);
      f.commit();
    }
    common::TextReader in(path, "P.idx");
    int told = -1;
    const PushoverInput back = read_pushover_file(in, [&](int num) { told = num; });
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(told, int(p.curve.size()));
    EXPECT_EQ(back.m, p.m);
    EXPECT_EQ(back.H, p.H);
    expect_same_damping(back.damping, p.damping);
    ASSERT_EQ(back.curve.size(), p.curve.size());
    for (size_t j = 0; j < p.curve.size(); ++j) {
      EXPECT_EQ(back.curve[j].disp, p.curve[j].disp) << j;
      EXPECT_EQ(back.curve[j].Q, p.curve[j].Q) << j;
    }
  }
}

// The two building files told apart by the first floor's first field: a story curve file name
// (even one that begins with a digit or names a number's look-alike) or a mass.
TEST(PushoverFile, ToldApartFromTheBuildingProgramsFile) {
  const struct {
    const char* text;
    bool pushover;
  } cases[] = {
      {"3\n S1.sum 390 3.4\n", false}, {"1\n 1F.sum 390 3.4\n", false},
      {"1\n 1e3x 390 3.4\n", false},   {"2\n 390.0 1.0\n", true},
      {"2\n 1e3 1.0\n", true},         {"1\n -0.5 1\n", true},
  };
  for (const auto& c : cases) {
    test_support::TextInMemory file(c.text, "B.idx");
    EXPECT_EQ(holds_pushover_curve(file.in), c.pushover) << c.text;
  }
}

}  // namespace
}  // namespace formats

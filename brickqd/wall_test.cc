#include "brickqd/wall.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace brickqd {
namespace {

std::string fixed(const char* fmt, double v) {
  char s[64];
  std::snprintf(s, sizeof s, fmt, v);
  return s;
}

// The English-bond wall framed on four sides that the other tests vary.
BrickWall english_wall() {
  BrickWall w;
  w.Laying_index = 'E';
  w.Confinement_index = 4;
  w.fmc = 50, w.fbc = 150, w.t = 20, w.W = 300, w.H = 250, w.N = 10000, w.fbs = 0;
  w.Lb = 21, w.Wb = 10, w.Hb = 6, w.gh = 1, w.gv = 1;
  return w;
}

TEST(BondTanThita, EachBondHasItsStepOfTheCrack) {
  struct Case {
    char Laying_index;
    float expected;
  };
  const Case cases[] = {
      {'F', float(2 * 7.0 / (2 + 31.0))},  // header and stretcher per step
      {'E', float(7.0 / 11.0)},            // one header per step
      {'S', float(2 * 7.0 / 23.0)},        // half a stretcher per step
      {'o', float(2 * 7.0 / 23.0)},        // lower-case o is an ordinary letter
  };
  for (const Case& c : cases)
    EXPECT_EQ(bond_tan_thita(c.Laying_index, 21, 10, 6, 1, 1), c.expected) << c.Laying_index;
}

TEST(Factors, GivenSlopeIsKeptAndBrickSizesIgnored) {
  BrickWall w = english_wall();
  w.Laying_index = 'O';
  w.tan_thita = 0.55f;
  compute_factors(w);
  EXPECT_EQ(w.tan_thita, 0.55f);
}

TEST(Eta1, FallsWithAspectAndStopsAtHalf) {
  EXPECT_EQ(eta1_of(250, 300), float(1.67 - 0.64 * 250.0f / 300.0f));
  EXPECT_GT(eta1_of(182, 100), 0.5f);  // H/W 1.82: still on the line
  EXPECT_EQ(eta1_of(184, 100), 0.5f);  // H/W 1.84: floor
  EXPECT_EQ(eta1_of(1000, 1), 0.5f);
  EXPECT_LT(eta1_of(1, 1000), 2.0f);  // never reaches the cap for positive sizes
}

TEST(Factors, ConfinementFourStiffensTheModulus) {
  BrickWall w = english_wall();
  compute_factors(w);
  EXPECT_EQ(w.eta2, 0.556f);
  for (int index : {3, 2, 1, 0, 5}) {
    BrickWall v = english_wall();
    v.Confinement_index = index;
    compute_factors(v);
    EXPECT_EQ(v.eta2, 0.367f) << index;
  }
}

TEST(Ultimate, EnglishBondFramedWallGivesTheKnownPoint) {
  BrickWall w = english_wall();
  compute_factors(w);
  compute_ultimate(w);
  compute_residual(w);
  EXPECT_EQ(fixed("%.3f", w.Eu), "4178.808");
  EXPECT_EQ(fixed("%.2f", w.Qu), "31019.71");
  EXPECT_EQ(fixed("%.3f", w.Du), "1.835");
  EXPECT_EQ(fixed("%.2f", w.Qf), "14207.42");
  EXPECT_EQ(fixed("%.4f", w.Df1), "3.6693");
}

TEST(Ultimate, SlopeEqualToAspectTakesTheSquatRule) {
  // H/W = tan_thita = 2: the slender rule would subtract the bricks below the diagonal.
  BrickWall w = english_wall();
  w.Laying_index = 'O';
  w.tan_thita = 2;
  w.W = 300, w.H = 600;
  compute_factors(w);
  compute_ultimate(w);
  EXPECT_EQ(w.Qu, float(20.0 * (0.45 * w.fmbt * 600 + double(w.tau_f) * 300)));
}

TEST(Residual, CappedAtSixTenthsOfTheUltimate) {
  BrickWall w = english_wall();
  w.Confinement_index = 2;
  w.tau_f = 2, w.Qu = 10000;
  compute_residual(w);
  EXPECT_EQ(w.Qf, 6000.0f);  // tau_f t W = 12000 is above 0.6 Qu
  w.Confinement_index = 1;
  w.Qu = 20000;
  compute_residual(w);
  EXPECT_EQ(w.Qf, 8400.0f);  // 0.7 tau_f t W below 0.6 Qu stays
}

TEST(CutOff, EndsTheCurveAtTwoPercentDrift) {
  struct Case {
    const char* name;
    float Du, Df1, Qf;  // before (Qu 1000, Df2 6)
    float Du_after, Df1_after, Qf_after;
  };
  const Case cases[] = {
      {"ultimate beyond the drift", 7, 14, 600, 6, 6, 1000},
      {"ultimate at the drift", 6, 12, 600, 6, 6, 1000},
      {"descending line beyond", 4, 8, 600, 4, 6, 800},
      {"descending line ends at the drift", 3, 6, 600, 3, 6, 600},
      {"whole curve inside", 2, 4, 600, 2, 4, 600},
  };
  for (const Case& c : cases) {
    BrickWall w;
    w.Qu = 1000, w.Df2 = 6, w.Du = c.Du, w.Df1 = c.Df1, w.Qf = c.Qf;
    cut_off(w);
    EXPECT_EQ(w.Du, c.Du_after) << c.name;
    EXPECT_EQ(w.Df1, c.Df1_after) << c.name;
    EXPECT_EQ(w.Qf, c.Qf_after) << c.name;
    EXPECT_EQ(w.Df2, 6.0f) << c.name;
  }
}

}  // namespace
}  // namespace brickqd

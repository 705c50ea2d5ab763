// The strut-and-tie shear strength of one wall, derived by hand from the wall's input and the
// yield state of its section (the expected values below are the hand arithmetic, not output of
// the program).
#include <gtest/gtest.h>

#include <cmath>

#include "wallqd/record.h"

namespace wallqd {
namespace {

// The wall: a boundary column at the compression end, 30 cm by 30 cm (0 to 30 cm along the wall),
// and a panel 15 cm thick from 30 to 300 cm; Hn = 288 cm, fcp = 484 kgf/cm2, wfy = 3000 kgf/cm2,
// hcode R. The panel's bars: horizontal 2 layers of bar 4 at Ssh = 20 cm, vertical 2 layers of
// bar 4 at Ssv = 25 cm from d1v = 10 cm. The yield search left kdy = 50 cm and jd = 190 cm (the
// search itself is checked against the balance of forces in search_test.cc).
//
// Strut:
//   hb = 30, bb = 30 (the column at the compression end), tw = 15, Lw = 300, R: factor 0.5
//   ab   = 0.5 x 30 x (7 x 30 x 30 + 300 x 15) / 288 / 15 = 15 x 10800 / 4320 = 37.5 cm
//          (below 0.5 Hn = 144: not capped)
//   Astr = sqrt(50^2 + 37.5^2) x 15 = sqrt(3906.25) x 15 = 62.5 x 15 = 937.5 cm2
//   thita = atan((288 - 37.5 / 3) / 190) = atan(275.5 / 190) = atan(1.45) = 55.4077 deg
//   cos = 1 / sqrt(1 + 1.45^2) = 1 / sqrt(3.1025) = 0.5677330, sin = 1.45 cos = 0.8232128
//   psi  = 10.7 / sqrt(484) = 10.7 / 22 = 0.4863636 (below 0.52: not capped)
//   P    = psi fcp Astr = 10.7 x 22 x 937.5 = 220687.5 kgf
// Ties:
//   Ash  = 4 x 4 x 0.079173 x 2 = 2.533536 cm2, the same area for one vertical bar (Asv)
//   Ath  = trunc(288 / 20) x 2.533536 x 0.75 = 14 x 1.900152 = 26.60213 cm2
//   Ln   = 300 - 30 = 270 (the panel), sv = 65 - 40 = 25 (its first two vertical bars)
//   Atv  = trunc(270 / 25) x 2.533536 x 0.75 = 10 x 1.900152 = 19.00152 cm2
//   Fyh  = 26.60213 x 3000 = 79806.38 kgf, Fyv = 19.00152 x 3000 = 57004.56 kgf
//   t = 1.45 lies between 0.5 and 2: both ties
//   rh   = (2 x 1.45 - 1) / 3 = 0.6333333, rv = (2 / 1.45 - 1) / 3 = 0.1264368
//   K_h  = 1 / (1 - 0.2 (0.6333333 + 0.4011111)) = 1 / 0.7931111 = 1.260857
//   K_v  = 1 / (1 - 0.2 (0.1264368 + 0.0159863)) = 1 / 0.9715154 = 1.029320
//   F_h  = cos rh K_h P = 0.5677330 x 0.6333333 x 1.260857 x 220687.5 = 100050.7 kgf
//   F_v  = sin rv K_v P = 0.8232128 x 0.1264368 x 1.029320 x 220687.5 = 23643.60 kgf
//   Kh   = 0.260857 x 79806.38 / 100050.7 + 1 = 1.208075 (below K_h)
//   Kv   = 0.029320 x 57004.56 / 23643.60 + 1 = 1.070690, above K_v: Kv = K_v = 1.029320
// Strength:
//   Qsu  = cos (Kh + Kv - 1) P = 0.5677330 x 1.237395 x 220687.5 = 155035.2 kgf
TEST(ShearStrength, StrutAndTieOfAWallWithAnEndColumnByHand) {
  WallSection s;
  s.Section_number = 2;
  s.type[0] = 'C';
  s.type[1] = 'W';
  BoundaryColumn& c = s.column[0];
  c.b = 30;
  c.h0 = 0;
  c.h1 = 30;
  WallPanel& p = s.panel[1];
  p.b = 15;
  p.h0 = 30;
  p.h1 = 300;
  p.Ssh = 20;
  p.Ssv = 25;
  p.Ash = float(4.0 * 4 * kBarArea * 2);
  for (int i = 0; i < 11; ++i) p.bar.push_back(Bar{p.Ash, float(40 + 25 * i), 0});

  WallRecord w;
  w.shape = "O--";
  w.Shear_Mix = 'M';
  w.Hn = 288;
  w.fcp = 484;
  w.wfy = 3000;
  w.tw = 15;
  w.Lw = 300;
  w.kdy = 50;
  w.jd = 190;
  w.Qfu = 200000;  // above Qsu: the wall fails in shear

  shear_strength(w, s, 'R');
  EXPECT_FLOAT_EQ(w.hb, 30);
  EXPECT_FLOAT_EQ(w.bb, 30);
  EXPECT_FLOAT_EQ(w.Ln, 270);
  EXPECT_FLOAT_EQ(w.ab, 37.5f);
  EXPECT_FLOAT_EQ(w.Astr, 937.5f);
  EXPECT_NEAR(w.thita * 180 / 3.14159265358979, 55.4077, 5e-5);
  EXPECT_NEAR(w.psi, 0.4863636, 1e-7);
  EXPECT_NEAR(w.Ath, 26.60213, 1e-5);
  EXPECT_NEAR(w.Atv, 19.00152, 1e-5);
  EXPECT_NEAR(w.rh, 0.6333333, 1e-6);
  EXPECT_NEAR(w.rv, 0.1264368, 1e-6);
  EXPECT_NEAR(w.K_h, 1.260857, 2e-6);
  EXPECT_NEAR(w.K_v, 1.029320, 2e-6);
  EXPECT_NEAR(w.F_h, 100050.7, 0.1);
  EXPECT_NEAR(w.F_v, 23643.60, 0.05);
  EXPECT_NEAR(w.Kh, 1.208075, 2e-6);
  EXPECT_NEAR(w.Kv, 1.029320, 2e-6);
  EXPECT_NEAR(w.Qsu, 155035.2, 0.1);
  EXPECT_EQ(w.Qu, w.Qsu);
  EXPECT_EQ(w.Failmode, 's');
}

// 14.21 x 210 = 2984.1 psi: u = 12 x 54.627 = 655.5, up = 6 x 54.627 = 327.8.
TEST(BondTerms, StrengthOf210) {
  const BondTerms b = bond_terms(210);
  EXPECT_NEAR(b.u, 655.5, 0.05);
  EXPECT_NEAR(b.up, 327.8, 0.05);
}

}  // namespace
}  // namespace wallqd

#include "colqd/column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/support/support.h"

namespace colqd {
namespace {

// A column of the school example read from a scratch column input file, factors computed.
class SchoolColumn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::fresh_folder("school_column");
    load(" 40 50 5 290 51000\n");
  }

  void load(const std::string& section_line) {
    std::string base = (dir_ / "C").string();
    test_support::write_file(base + ".col",
                             "C 1:\n\n7:M:R  C1 exterior\n 210 4200 5460 2800\n" + section_line +
                                 " 3 20 25 2 2\n *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8\n");
    column_.reset();
    if (sink_ == nullptr) sink_ = std::fopen("/dev/null", "w");
    console_ = std::make_unique<common::Console>(std::vector<std::string>{}, sink_);
    console_->set_err(sink_);
    column_ = std::make_unique<Column>(base, 'N', *console_, disk_);
    column_->read_header();
    column_->read_member(1);
    column_->factors();
  }

  void TearDown() override {
    column_.reset();
    std::fclose(sink_);
  }

  // Sets the section state with the compression face at strain `top`.
  void at(double kd, double top) {
    column_->st.kd = kd;
    column_->st.theta = std::atan(top / kd);
    column_->concrete_force();
    column_->steel_force();
  }

  double residual() const { return column_->rec.Nm + column_->st.Ts - column_->st.Cc; }

  std::filesystem::path dir_;
  std::FILE* sink_ = nullptr;
  std::unique_ptr<common::Console> console_;
  common::DiskFolder disk_;
  std::unique_ptr<Column> column_;
};

TEST_F(SchoolColumn, FactorsOfTheRectangularSection) {
  const ColumnRecord& r = column_->rec;
  EXPECT_EQ(column_->nbars, 8);
  EXPECT_FLOAT_EQ(r.Ag, 2000);
  EXPECT_FLOAT_EQ(r.Ig, float(40.0 * 50 * 50 * 50 / 12));
  EXPECT_DOUBLE_EQ(r.Nm, 51000);
  EXPECT_EQ(r.bar_y, 7);  // the last bar of the far face
  EXPECT_FLOAT_EQ(r.plastic_centroid, 25);
  EXPECT_FLOAT_EQ(r.ecu, 0.003f);
}

TEST_F(SchoolColumn, BarAtTheNeutralAxisCarriesNothing) {
  at(25, 0.002);  // the two middle bars lie on the axis
  EXPECT_EQ(column_->bars[3].sig, 0);
  EXPECT_EQ(column_->bars[4].sig, 0);
  EXPECT_LT(column_->bars[0].sig, 0);  // compression face
  EXPECT_GT(column_->bars[7].sig, 0);  // far face in tension
}

TEST_F(SchoolColumn, ConcreteResultantOverTheDepth) {
  // at kd = h the whole-section block ends at the far face; just beyond it the force grows smoothly
  at(50, 0.001);
  double Cc_h = column_->st.Cc, xc_h = column_->st.xc;
  at(50.001, 0.001);
  EXPECT_NEAR(column_->st.Cc, Cc_h, 1e-3 * Cc_h);
  EXPECT_NEAR(column_->st.xc, xc_h, 1e-2);
  EXPECT_GT(xc_h, 0);
  EXPECT_LT(xc_h, 25);
  // with the axis inside the cover only the whole-section block carries concrete force: the same
  // force as a plain unconfined block of width b
  at(4, 0.001);
  mechanics::ConcreteLaw law{.fcp = 210,
                             .Kf = column_->rec.Kf,
                             .Z = column_->rec.Z,
                             .Zc = column_->rec.Zc,
                             .variant = mechanics::Variant::kColumn};
  mechanics::BlockForce cover =
      mechanics::block_force(block_law(law, false), std::tan(column_->st.theta), 40, 4, 0);
  EXPECT_DOUBLE_EQ(column_->st.Cc, cover.force);
}

TEST_F(SchoolColumn, SearchesBalanceTheAxialLoad) {
  ColumnRecord& r = column_->rec;
  FlexuralStrength u = column_->mu();
  EXPECT_LE(std::fabs(residual()), 0.001 * std::fabs(column_->st.Cc) + 1e-6);
  // the compression face at ecu governs this column
  EXPECT_TRUE(u.concrete);
  EXPECT_EQ(u.kd, column_->st.kd);
  EXPECT_NEAR(std::tan(column_->st.theta) * column_->st.kd, r.ecu, 1e-9);
  EXPECT_EQ(u.M, column_->Mcalc());
  FlexuralStrength y = column_->my();
  EXPECT_LE(std::fabs(residual()), 0.001 * std::fabs(column_->st.Cc) + 1e-6);
  EXPECT_LT(y.M, u.M);
  // findkdy reaches the moment within 0.5 %, at the top strain it returns
  float M = 0.8f * y.M;
  SectionAtMoment at = column_->findkdy(M);
  EXPECT_EQ(at.out_of_reach, "");
  EXPECT_LE(std::fabs(M - column_->Mcalc()), 0.005 * M);
  EXPECT_EQ(at.kd, column_->st.kd);
  EXPECT_EQ(at.theta, column_->st.theta);
  EXPECT_NEAR(std::tan(at.theta) * at.kd, at.ectry, 1e-12);
  EXPECT_LT(at.ectry, r.ecu);
}

TEST_F(SchoolColumn, NoCoverRaisesTheUltimateStrainForThatMemberOnly) {
  load(" 40 50 0 290 51000\n");
  EXPECT_FLOAT_EQ(column_->rec.ecu, float(0.003 * column_->rec.Kf));
  EXPECT_GT(column_->rec.ecu, 0.003f);
}

// findkdy keeps the strain steps its walks have searched, by section: a moment asked after another
// finds exactly the section it finds when asked first, and so does a member asked after members of
// its own section (a taller column of it) or of a section that differs in any one of the numbers
// the section forces depend on.
TEST(StrainSteps, SharedOnlyByMembersOfOneSection) {
  std::filesystem::path dir = test_support::fresh_folder("strain_steps");
  auto member = [](const std::string& title, const std::string& materials,
                   const std::string& section, const std::string& hoops, const std::string& bars) {
    return "7:M:" + title + "\n" + materials + "\n" + section + "\n" + hoops + "\n" + bars + "\n";
  };
  const std::string materials = " 210 4200 5460 2800", section = " 40 50 5 290 51000",
                    hoops = " 3 20 25 2 2", bars = " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 8";
  const std::string first = member("R  C1", materials, section, hoops, bars);
  struct Case {
    const char* what;
    std::string member;
  };
  const std::vector<Case> cases = {
      {"the same section, taller", member("R  C2", materials, " 40 50 5 350 51000", hoops, bars)},
      {"concrete strength", member("R  C2", " 240 4200 5460 2800", section, hoops, bars)},
      {"bar strength", member("R  C2", " 210 3500 5460 2800", section, hoops, bars)},
      {"width", member("R  C2", materials, " 45 50 5 290 51000", hoops, bars)},
      {"depth", member("R  C2", materials, " 40 55 5 290 51000", hoops, bars)},
      {"cover", member("R  C2", materials, " 40 50 4 290 51000", hoops, bars)},
      {"axial load", member("R  C2", materials, " 40 50 5 290 61000", hoops, bars)},
      {"hoop spacing (the core's confinement)",
       member("R  C2", materials, section, " 3 10 25 2 2", bars)},
      {"a bar's depth",
       member("R  C2", materials, section, hoops, " *3\n 5 3) 8 8 8\n 26 2) 8 8\n 45 3) 8 8 8")},
      {"a bar's diameter",
       member("R  C2", materials, section, hoops, " *3\n 5 3) 8 8 8\n 25 2) 8 8\n 45 3) 8 8 7")},
      {"a wall strip", member("T  C2", " 210 4200 5460 2800 2800", " 40 50 5 290 51000 80 15",
                              " 3 20 25 2 2 25 3", bars)},
  };
  std::FILE* sink = std::fopen("/dev/null", "w");
  common::Console console(std::vector<std::string>{}, sink);
  console.set_err(sink);
  auto same = [](const SectionAtMoment& a, const SectionAtMoment& b) {
    EXPECT_EQ(a.kd, b.kd);
    EXPECT_EQ(a.theta, b.theta);
    EXPECT_EQ(a.ectry, b.ectry);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::write_file(dir / "one.col", "C 1:\n\n" + c.member);
    test_support::write_file(dir / "two.col", "C 2:\n\n" + first + "\n" + c.member);
    SectionAtMoment alone_large, alone_small, after_small, after_first;
    float M_large = 0, M_small = 0;
    {
      common::DiskFolder disk;
      Column col((dir / "one").string(), 'N', console, disk);
      col.read_header();
      col.read_member(1);
      col.factors();
      M_large = 0.9f * col.mu().M;
      M_small = 0.2f * M_large;
      alone_large = col.findkdy(M_large);
      ASSERT_EQ(alone_large.out_of_reach, "");
    }
    {
      common::DiskFolder disk;
      Column col((dir / "one").string(), 'N', console, disk);
      col.read_header();
      col.read_member(1);
      col.factors();
      alone_small = col.findkdy(M_small);  // walks past every strain the larger moment needs
      after_small = col.findkdy(M_large);
    }
    {
      common::DiskFolder disk;
      Column col((dir / "two").string(), 'N', console, disk);
      col.read_header();
      col.read_member(1);
      col.factors();
      SectionAtMoment low = col.findkdy(0.2f * col.mu().M);  // the first member's walk, far down
      EXPECT_EQ(low.out_of_reach, "");
      col.read_member(2);
      col.factors();
      after_first = col.findkdy(M_large);
    }
    EXPECT_LT(alone_large.ectry, 0.003);
    EXPECT_LT(alone_small.ectry, alone_large.ectry);
    same(after_small, alone_large);
    same(after_first, alone_large);
  }
  std::fclose(sink);
}

// A 20 cm square column without axial load: the stepping search cannot find the section at its
// cracking moment (its first 1 cm step leaves the section), the bracketed search does. The state it
// leaves is checked here against the section forces summed over strips 0.001 cm deep, with the
// concrete laws written out and the bars elastic (their strains stay far below ey).
TEST(SearchFallback, StateLeftBalancesTheSection) {
  std::filesystem::path dir = test_support::fresh_folder("search_fallback");
  std::filesystem::copy_file(std::filesystem::path(COLQD_FIXTURES) / "no_axial_load" / "na.col",
                             dir / "na.col", std::filesystem::copy_options::overwrite_existing);
  std::FILE* sink = std::fopen("/dev/null", "w");
  common::Console console(std::vector<std::string>{}, sink);
  {
    common::DiskFolder disk_;
    Column column((dir / "na").string(), 'N', console, disk_);
    column.read_header();
    column.read_member(1);
    column.factors();
    column.cracking();
    const ColumnRecord& r = column.rec;
    SectionAtMoment at = column.findkdy(r.Mcr);
    EXPECT_NE(at.note.find("found by bisection at M="), std::string::npos);
    EXPECT_EQ(float(at.kd), r.kdQcr) << "the state the cracking stage used";
    double kd = at.kd, e = at.ectry, pc = r.plastic_centroid;
    ASSERT_GT(kd, 0);
    ASSERT_LE(kd, r.h);
    ASSERT_GT(e, 0);
    ASSERT_LE(e, r.ecu);
    const double e0 = 0.002;  // strain at the peak stress
    auto unconfined = [&](double eps) {
      double x = eps / e0;
      return eps <= e0 ? r.fcp * (2 * x - x * x) : r.fcp * (1 - r.Z * (eps - e0));
    };
    auto confined = [&](double eps) {
      double p = double(r.Kf) * r.fcp, peak = double(r.Kf) * e0, x = eps / peak;
      return eps <= peak ? p * (2 * x - x * x) : p * (1 - r.Zc * (eps - peak));
    };
    double Cc = 0, M = 0, dy = 0.001;
    for (double y = dy / 2; y < kd; y += dy) {
      double eps = e * (kd - y) / kd;
      double core = y > r.dp && y < r.h - r.dp ? double(r.b) - 2 * r.dp : 0;
      double dF = ((r.b - core) * unconfined(eps) + core * confined(eps)) * dy;
      Cc += dF;
      M += dF * (pc - y);
    }
    double Ts = 0;
    for (int i = 0; i < column.nbars; ++i) {
      const Bar& bar = column.bars[i];
      double eps = e * (bar.pos - kd) / kd;  // tension positive
      ASSERT_LT(std::fabs(eps), r.ey);
      double sig = 2040000 * eps + (bar.pos <= kd ? unconfined(-eps) : 0);
      Ts += bar.As * sig;
      M += bar.As * sig * (bar.pos - pc);
    }
    // the strain search's own tolerances: 100 kgf on the axial load, 0.5 % on the moment
    EXPECT_LE(std::fabs(r.Nm + Ts - Cc), 100 + 0.001 * Cc);
    EXPECT_NEAR(M, r.Mcr, 0.006 * r.Mcr);
    EXPECT_GT(Cc, 1000);  // a real compression zone, not an empty one
  }
  std::fclose(sink);
}

}  // namespace
}  // namespace colqd

namespace colqd {
namespace {

// A column near its squash load (Watson and Park No. 7, 480 t on 40 x 40 cm): the whole section is
// in compression and the moment about the plastic centroid moves with the depth inside the axial
// tolerance's band, so from one top strain to the next it jumps past 806731.5 kgf-cm by more than
// the moment's tolerance. The bisection of the strain then balances the depth more finely and finds
// the state: its moment within 0.5 %, its axial residual far inside the band (the stepping
// search's tolerance is 0.002 x 480000 = 960 kgf).
TEST(SearchFallback, StrainBisectionWhereTheMomentJumpsPastItsState) {
  std::filesystem::path dir = test_support::fresh_folder("search_jump");
  std::filesystem::copy_file(std::filesystem::path(COLQD_TESTDATA) / "VSPD015.col",
                             dir / "VSPD015.col",
                             std::filesystem::copy_options::overwrite_existing);
  std::FILE* sink = std::fopen("/dev/null", "w");
  common::Console console(std::vector<std::string>{}, sink);
  {
    common::DiskFolder disk_;
    Column column((dir / "VSPD015").string(), 'N', console, disk_);
    column.read_header();
    column.read_member(1);
    column.factors();
    const float M = 806731.5f;
    SectionAtMoment at = column.findkdy(M);
    EXPECT_EQ(at.out_of_reach, "");
    EXPECT_NE(at.note.find("found by bisection"), std::string::npos) << at.note;
    EXPECT_NEAR(column.Mcalc(), M, 0.005 * M);
    EXPECT_LT(std::fabs(column.rec.Nm + column.st.Ts - column.st.Cc), 10.0);
    EXPECT_GT(at.kd, column.rec.h) << "the whole section in compression";
  }
  std::fclose(sink);
}

}  // namespace
}  // namespace colqd

// The column program's run: the column record, the bar table, the section state and the stages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "colqd/search.h"
#include "common/console.h"
#include "common/files.h"
#include "common/folder.h"
#include "common/plausibility.h"
#include "common/reader.h"
#include "common/stop.h"
#include "common/strength_factors.h"
#include "mechanics/laws.h"

namespace colqd {

// The ultimate compressive strain of unconfined concrete (its strain at peak stress is the material
// law's, mechanics/laws.h).
constexpr float ecu_default = 0.003f;

// A longitudinal bar of the section.
struct Bar {
  float As = 0;   // area, cm2
  float pos = 0;  // depth of the bar centre from the compression face, cm
  float sig = 0;  // net stress at the current section state, kgf/cm2, tension positive
};

// One column at a time. Units kgf, cm. The record is reused member after member and never cleared:
// a value a stage skips for a member keeps what an earlier member left.
struct ColumnRecord {
  // member line
  int num = 0;            // number of like columns the line stands for
  char SMindex = 0;       // strength model: S shear, F flexure, M both
  char Section_type = 0;  // R rectangular, T with a wall strip
  std::string title;      // rest of the member line, line end included
  // materials, kgf/cm2
  float fcp = 0, fy = 0, fu = 0, fyh = 0;
  // section, cm and kgf
  float b = 0, h = 0, dp = 0, H = 0, N = 0, wall_length = 0, wall_width = 0;
  // hoops and wall bars
  float nh = 0, She = 0, Shm = 0, numh_b = 0, numh_h = 0, Ss_w = 0, ns_w = 0;
  float d = 0;          // effective depth h - dp
  char Bondslip = 'Y';  // bar slip out of the joints counted

  // material and section factors
  float Ec = 0, fr = 0, u = 0, up = 0, lo_h = 0, e50h = 0, Kf = 0, e50c = 0, Zc = 0,
        ecu = ecu_default;
  float e50u = 0, Z = 0, ey = 0, eyy = 0, eu = 0, totalAs = 0, lo = 0, n = 0;
  int bar_y = 0;  // yield bar, 0-based
  float Aw = 0, Ag = 0, Ig = 0, Agt = 0, Igt = 0, centroid = 0, plastic_centroid = 0;
  double Nm = 0;  // axial load carried by the column part

  // cracking
  float Mcr = 0, Qfc = 0, Qsc = 0, Qwc = 0, Qcr = 0, kdQcr = 0, Icr = 0, Cfc = 0, nu = 0, G = 0;
  float Csc = 0, Dfc = 0, Dsc = 0, Dsc0 = 0, Dcr = 0;
  float centroid_cr = 0;  // depth of the cracked section's centroid (printed only)

  // yielding and ultimate strengths
  float Mu = 0, Qfu = 0, P0 = 0, biaxial_factor = 0, Qs = 0, Qsu = 0, Qs_m = 0, Qsu_m = 0;
  float Qfu_before = 0;  // Qfu before the biaxial reduction (printed only)
  float Qu = 0, Qy = 0;
  char failmode = 0, failpos = 0;

  // yield and ultimate deformations
  float Cfy = 0, Cfu = 0, Dfy = 0, Dfu = 0, Dsu0 = 0, Dsy = 0, Dsu = 0, MQy = 0, MQu = 0;
  float kdQy = 0, ecQy = 0, phiy = 0, kdQu = 0, ecQu = 0, phiu = 0, My = 0, Day = 0, Dau = 0;
  float Dph = 0, Dy = 0, Du = 0;
  // bar slip of the yield bar out of the joints at Qy ("for Day") and at Qu ("for Dau"): moment
  // ratio m, steel strain beyond yield ep, slip da. A member without slip at ultimate (a tension
  // column) shows the values at yield on the "for Dau" line, one without slip at all (shear model)
  // zeros on both.
  struct SlipPoint {
    float m = 0, ep = 0, da = 0;
  };
  SlipPoint slip_y, slip_u;
  // The yield moment was reached with the compression face at ecu (my's depth at or beyond the
  // balanced depth): the section is compression-controlled and its bars do not yield.
  bool concrete_yield = false;
  // Where the moment ratio cannot stand for the yield bar's strain (a compression-controlled yield
  // moment, a neutral axis at or below d) the slip follows the bar's strain es; zero: the bar is
  // not in tension, no slip.
  struct StrainSlip {
    bool acts = false, zero = false;
    double es = 0;
  };
  StrainSlip strain_slip_y, strain_slip_u;

  // failure point
  float Cff = 0, Csf = 0, Dff = 0, Dsf = 0, Dcut = 0, Df = 0, Qf = 0;

  // P-delta reduction ratios of the four points
  float ratio[4] = {0, 0, 0, 0};
};

// Neutral-axis depth, curvature angle and the resulting section forces.
struct SectionState {
  double kd = 0;     // neutral-axis depth from the compression face, cm
  double theta = 0;  // curvature angle: strain at distance y from the axis is tan(theta) y
  double Cc = 0;     // concrete compression resultant, kgf
  double xc = 0;     // depth of Cc from the compression face, cm
  double Ts = 0;     // sum of the bar forces, kgf, tension positive
};

// What mu or my found: the moment, the neutral-axis depth and how the search got there.
struct FlexuralStrength {
  float M = 0;            // Mu or My, kgf-cm
  double kd = 0;          // neutral-axis depth, cm
  bool concrete = false;  // the compression face at ecu governs (kd at or below the limit depth)
  // mu: 1 when the search ended with the neutral axis at or above the compression face; my: the
  // iterations that started there
  int cracked = 0;
  std::string note;  // the check-log line of the bracketed fallback; empty when not needed
};

// What findkdy found: the section at a moment, or why no top strain up to ecu carries it.
struct SectionAtMoment {
  double kd = 0;             // neutral-axis depth, cm
  double theta = 0;          // curvature angle
  double ectry = 0;          // top-fibre strain
  std::string note;          // the check-log line of the bracketed fallback; empty when not needed
  std::string out_of_reach;  // the reason when the moment is out of reach; empty when found
  bool walked_to_zero = false;  // the strain walk stepped the top strain to zero or below
};

// The run over one column input file.
class Column {
 public:
  // Opens NAME.col, NAME.cin and NAME.cck in `folder`, in that order; progress goes to the
  // console's output, warnings to its warning stream. NAME.cin replaces an earlier file only when
  // the run succeeds.
  Column(const std::string& base, char biaxial, common::Console& console, common::Folder& folder);
  // The biaxial bending answer (Y or y: on), asked after the files are open.
  void set_biaxial(char biaxial) { biaxial_ = biaxial; }
  // Factors on each member's strengths (none: the strengths as read).
  void set_factors(common::MemberFactors factors) { factors_ = std::move(factors); }
  // Reads every member and writes its curve and its check-log block.
  void run();

  // The parts of a run, public for the tests and the benchmark.
  ColumnRecord rec;
  std::vector<Bar> bars;  // grows to the largest member; entries past nbars are stale
  int nbars = 0;
  SectionState st;  // the section state of the last evaluation of the searches

  // Reads the header of the column input file and writes the member curve file's header; returns
  // the member count.
  int read_header();
  void read_member(int i);
  void write_member_input();
  void factors();
  void cracking();
  void yielding_ultimate();
  void deformations();
  void failure();
  void p_delta();
  void write_curve();

  // The section forces at the state's kd and theta: Cc and xc, each bar's stress and Ts.
  void section_forces();
  void concrete_force();
  void steel_force();
  float Mcalc() const;
  // The searches: each leaves the section state of its last evaluation in `st` and returns what
  // it found; they write nothing.
  FlexuralStrength mu();
  FlexuralStrength my();
  SectionAtMoment findkdy(float M);

 private:
  bool is(char smindex) const;
  bool T_section() const;
  // The yield bar: the last bar listed before the depths turn back towards the compression face
  // (with bars listed from the compression face outwards, the last column bar).
  int yield_bar() const;
  // The member's material laws and the laws of its concrete blocks, set once its factors are
  // known.
  void set_laws();
  void concrete_force(double tan_theta);
  void steel_force(double tan_theta);
  float shear_displacement(float Q) const;
  ColumnRecord::StrainSlip bar_slip(float M, float kdq, double ecq, double factor,
                                    ColumnRecord::SlipPoint& p) const;
  void report_strain_slip(const ColumnRecord::StrainSlip& s, const char* point, float kdq);
  float Ce(float Q) const;
  // The top strains met by findkdy's strain walk: the last one at which the section carried more
  // than the moment sought (over) and the last at which it carried less or could not balance the
  // axial load (under); the least and most moments met.
  struct StrainWalk {
    double over = 0, under = 0;
    bool over_known = false, under_known = false;
    bool any = false;
    float most = 0, least = 0;
    void met(double e, float Mc, float rM);
    bool brackets() const { return over_known && under_known; }
  };
  // findkdy's kd search: relative tolerance 0.002 of the largest force, or 100 kgf.
  static constexpr KdSearchRule top_strain_rule{0.002, true};
  AxialForces at_top_strain(double kd, double e);
  SectionAtMoment strain_bisection(float M, const StrainWalk& walk);
  // One bisection with the kd search's `rule`; false, with the last strain in `found`, when no
  // strain meets the moment's tolerance.
  bool strain_bisection(float M, const StrainWalk& walk, KdSearchRule rule, SectionAtMoment& found);
  // The depth balanced to 0.001 % of the largest force, for the bisection's second try.
  static constexpr KdSearchRule fine_axial_rule{0.00001, false};
  SectionAtMoment found_at(double e) const;
  // One strain of findkdy's walk: whether the stepping kd search balanced the axial load, else
  // what the bracketed search found; the section state, the bars' stresses and the moment about
  // the plastic centroid (where balanced).
  struct StrainStep {
    double ectry = 0;
    bool stepped = false;
    KdBracket bracket;
    SectionState st;
    float Mc = 0;
    std::vector<float> sig;
  };
  const StrainStep& strain_step(double e, StrainStep& step);
  // What a strain step finds depends on the strain and on these only: the material and block laws,
  // the section's dimensions and bars, the yield bar, the plastic centroid and the axial load,
  // each by its exact bits. Members of one section under one axial load share their strain steps.
  std::string section_key() const;
  struct SectionSteps {
    std::unordered_map<std::uint64_t, StrainStep> by_strain;  // by the bits of the strain
  };
  // The strain step at e of a section: searched once, and replayed (the section state and the
  // bars' stresses with it) when a later walk of a member of that section meets e again.
  const StrainStep& strain_step_at(SectionSteps& steps, double e);
  // Stops for a state that has no solution, in an engineer's words.
  [[noreturn]] void no_balance(const KdBracket& b) const;
  std::string out_of_reach(float M, const StrainWalk& walk) const;
  // findkdy(M) for a stage: a moment out of reach stops the run, with the reason.
  SectionAtMoment section_at(float M);
  // What findkdy found, for a stage: a moment out of reach stops the run, with the reason.
  SectionAtMoment reached(SectionAtMoment at);
  // The ultimate and yield shears and the failure mode, written later by yielding_ultimate.
  void strengths(bool mu_known = false);
  // The parts of the stages, each computing into the record.
  void crack_strengths();
  void cracked_section(const SectionAtMoment& at);
  void crack_displacements();
  void flexural_strength(const FlexuralStrength& u);
  void shear_strengths();
  void yield_displacement(const SectionAtMoment* at_y, const FlexuralStrength* y);
  void ultimate_displacement(const SectionAtMoment* at_u);
  void report(const FlexuralStrength& u, const char* cracked_text);
  void write_note(const std::string& note, const char* lead, const char* end);
  std::string member_label() const;
  // What the stages write: check-log text, console text and warnings. While a member is computed
  // ahead without writing (the biaxial member's one-axis counterpart), they go to a capture.
  struct Capture {
    std::string log, console;
    std::vector<std::string> warnings;
  };
  void logf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void logw(const std::string& text);
  void say(const std::string& text);
  void warn(const std::string& text);
  // Writes a capture where its text would have gone.
  void replay(const Capture& c);
  Capture* capture_ = nullptr;
  // Biaxial bending for the member in work: asked for it and not held off for its one-axis
  // counterpart.
  bool biaxial() const;
  bool one_axis_ = false;
  // The members that NAME.biax names for biaxial bending (index from 1; empty: no list).
  void read_biaxial_list();
  bool listed() const;
  std::string biax_;
  std::vector<bool> listed_;
  float one_axis_Qy_ = 0, one_axis_Qu_ = 0;  // the shears of the one-axis counterpart
  // The parts of the yielding-and-ultimate block written by `deformations`, kept when they are
  // captured: what comes before the three strength lines and what comes after them.
  struct DeformationText {
    Capture head, rest;
  };
  void deformations(DeformationText* keep);
  void strength_lines();
  // The member with biaxial bending: its one-axis counterpart first, then its cracking and
  // strengths with the reduction and the deformations of the counterpart.
  void biaxial_member();
  common::Stop in_group(const common::Stop& e, int g) const;
  // "S1.col: member 3 (C3)": the file and the member in work, for warnings and stops.
  std::string where() const;
  // Plausibility of the member just read, before it is computed: what the formulas cannot compute
  // stops, likely slips are warned and computed as given.
  void check_member() const;
  // Text after the last member that the header's count leaves out is warned.
  void check_end_of_file();
  // Keeps Dy between Dcr and Du once Du is final; notes a change in the check log and warns.
  void bound_Dy();

  // The lines on which the member's numbers stand, for the messages of the plausibility checks.
  struct MemberLines {
    int member = 0, fcp = 0, fy = 0, fu = 0, fyh = 0, b = 0, h = 0, dp = 0, H = 0, N = 0;
    int wall_length = 0, wall_width = 0, She = 0, Shm = 0, numh_h = 0, Ss_w = 0, groups = 0;
    struct Group {
      int line = 0;
      float pos = 0;
    };
    std::vector<Group> group;  // the depth of each bar group
  };
  MemberLines lines_;
  // "S2.col:4: member 1 (C1)": the messages of the checks of a number on `line`.
  common::Plausibility at(int line) const;

  struct MemberLaws {
    mechanics::ConcreteLaw concrete;
    mechanics::SteelLaw steel;
    mechanics::BlockLaw plain_block, confined_block;
  };
  MemberLaws laws_;
  // The strain steps searched in this run, by section; emptied when it holds kMaxSections, so
  // that a file of many sections keeps its memory bounded.
  static constexpr std::size_t kMaxSections = 256;
  std::unordered_map<std::string, SectionSteps> sections_;
  FlexuralStrength ultimate_;  // what mu found for the member in work

  std::unique_ptr<common::TextReader> col_;
  std::unique_ptr<common::OutputFile> cin_;  // member curve file, put in place at the end
  std::unique_ptr<common::OutputFile> cck_;  // check log, written as the run goes
  std::FILE* con_ = nullptr;                 // the console
  common::Console* console_ = nullptr;
  common::Folder* folder_ = nullptr;
  common::MemberFactors factors_;
  char biaxial_ = 'N';
  int member_ = 0;  // position of the member in the file, from 1
  int count_ = 0;   // the member count of the header
};

}  // namespace colqd

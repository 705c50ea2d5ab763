// The wall record: the input of one RC wall and everything its stages compute, and the
// computations of the stages (each fills its part of the record from the parts before it).
//
// Units: kgf, cm, kgf/cm2, kgf-cm. Every stored value is a 32-bit float; each formula is evaluated
// in double from the stored values and rounded once when it is stored.
#pragma once

#include <string>
#include <vector>

#include "wallqd/search.h"
#include "wallqd/section.h"

namespace wallqd {

// Strains of the strut-and-tie model at the ultimate shear, which give the shear deformation.
struct StrutStrains {
  float Rh = 0, Rv = 0, Rd = 0;  // shares of Qu: horizontal tie, vertical tie, diagonal strut
  float Fh = 0, Fv = 0, D = 0;   // forces of the ties and of the strut, kgf
  float eh = 0, ev = 0;          // strains of the horizontal and vertical tie
  float e0 = 0;                  // peak strain of the strut concrete
  float ed = 0;                  // strain of the strut
  float er = 0;                  // principal tensile strain
  float psi = 0;                 // softening of the strut concrete after the passes (mode f)
  float sd = 0, sdmax = 0;       // stress of the strut and its largest value, kgf/cm2 (mode f)
  float rd = 0;                  // shear strain
  // The vertical tie so compressed that eh + ev < 0: its strain over the steel alone ignores the
  // concrete that carries the compression, so ev is taken as 0; ev_given is the strain before.
  bool compressed_tie = false;
  float ev_given = 0;
};

// One pass of the softened strut in flexural failure, as the console shows it.
struct StrutPass {
  float ed = 0;     // strain of the strut
  float error = 0;  // tolerance, 0.002 sdmax
  double gap = 0;   // sdmax - sd
};

// The wall in work. Every member reuses the same record; a value a stage skips keeps what the last
// member that computed it left (zero before any).
struct WallRecord {
  // member line
  int num = 0;           // like walls this member stands for
  char Shear_Mix = ' ';  // 'S' shear only; any other: flexure and shear
  std::string shape;     // "---", "O--", "--O", "O-O", "-O-"
  std::string title;     // rest of the member line, with its line end
  // material and height lines; a "---" wall reads no column strengths, so cfy, cfu and cfyh keep
  // those of the last member that had them (the check log prints them all the same)
  float fcp = 0, wfy = 0, wfu = 0, cfy = 0, cfu = 0, cfyh = 0;  // kgf/cm2
  float Hn = 0;  // height for the moment arm, stiffness, horizontal bars and cut-off, cm
  float H = 0;   // height for the shear deformation and the plastic hinge, cm
  float N = 0;   // axial load, kgf, compression positive
  float ss = 0;  // shear-span ratio
  float tw = 0;  // wall thickness: that of the member's last wall panel, cm

  // material and section factors
  float Ec = 0, fr = 0, e50u = 0, Z = 0, u = 0, up = 0;
  float eyc = 0, eshc = 0, esuc = 0, eyw = 0, eshw = 0, esuw = 0, n = 0;
  float Lw = 0, Lp = 0, Ag = 0, Agc = 0, centroid = 0, Ig = 0, plastic_centroid = 0;
  float kd_elastic = 0, lo_vc = 0, lo_vw = 0, lo_hw = 0;
  float SumAsC = 0, SumAsW = 0, totalAs = 0;  // bar areas of the columns, the panels, all, cm2

  // cracking
  float Mcr = 0, Qfc = 0, Qc1 = 0, Qc2 = 0, Qcr = 0, Dfc = 0, Dsc = 0, Dcr = 0;
  double ssHn_Lw2 = 0;        // ss Hn - Lw / 2, cm: the denominator of Qc2, as evaluated
  float flex_factor = 0;      // flexural stiffness factor 0.7 of the uncracked wall
  float nu_cr = 0, G_cr = 0;  // Poisson's ratio and shear modulus of the cracking displacement

  // flexural strengths: the searches' balanced states at yield and at ultimate
  SectionState yield_state, ultimate_state;
  float My = 0, db_y = 0, Mu = 0, es_u = 0, db_u = 0;
  bool My_by_concrete = false, Mu_by_concrete = false;  // the compression end at 0.003 governs
  // strengths and failure mode
  float kdy = 0, alpha_y = 0, alpha_u = 0, xC = 0, jd = 0, Qfy = 0, Qfu = 0;
  float Ln = 0, ab = 0, hb = 0, bb = 0, Astr = 0, thita = 0, psi = 0, Ath = 0, Atv = 0;
  float Fyh = 0, Fyv = 0, rh = 0, rv = 0, K_h = 0, K_v = 0, F_h = 0, F_v = 0, Kh = 0, Kv = 0;
  float Qsu = 0, Qu = 0;
  char Failmode = ' ';
  // deformations
  StrutStrains strut;
  float Dfy = 0, Dsy = 0, Day = 0, Dy = 0, Dfu = 0, Dsu = 0, Dau = 0, Du = 0, lp = 0;
  float Dy_formula = 0;  // Dy as its formula gives it, before it is held between Dcr and Du
  // failure: the falling branch reaches 0.8 Qu at Df_fall; the curve ends at (Df, Qf) after the
  // drift cut-off
  float Qf_fall = 0, Dff = 0, Dsf = 0, Df_fall = 0;
  float nu_f = 0, G_f = 0;  // Poisson's ratio and shear modulus of the falling branch
  float Qf = 0, Df = 0;

  bool shear_only() const { return Shear_Mix == 'S'; }
  bool has_yield_point() const { return !shear_only() && Qfy < Qu; }
};

// The bond terms of the anchorage of the bars, psi, of concrete of strength fcp (kgf/cm2): u at
// yield, 12 sqrt(fcp in psi), and up of the ultimate anchorage, 6 sqrt(fcp in psi).
struct BondTerms {
  float u = 0, up = 0;
};
BondTerms bond_terms(float fcp);

// Material and section factors: concrete and steel constants, the gross section and the bars.
void material_factors(WallRecord& w, const WallSection& s);
// The materials the section model integrates with, from the factors.
void section_materials(const WallRecord& w, WallSection& s);

// Cracking point: Qcr, the smallest of the flexural and diagonal cracking shears, and Dcr.
void cracking_point(WallRecord& w);

// What one flexural-strength search found.
struct Flexure {
  int missing = -1;       // segment (0-based) without a bar to take the reference bar from, or -1
  bool balanced = false;  // the axial forces balanced within the iteration limit
  Reference ref;
  SectionState state;             // the final state
  float M = 0;                    // moment about the plastic centroid, kgf-cm
  std::vector<Rupture> ruptures;  // bars strained beyond their tensile strength's strain, in order
  bool by_concrete() const { return state.kd >= ref.kd_b; }
};
// The neutral-axis searches: the reference bar at its yield strain (or the compression end at
// 0.003), and at its strain at the tensile strength. Each leaves the section in its final state.
Flexure yield_moment(const WallRecord& w, WallSection& s);
Flexure ultimate_moment(const WallRecord& w, WallSection& s);
// The iterations a search may take before it gives up.
inline constexpr int kMaxSearchIterations = 10000;

// Lever arm jd between the steel tension and the total compression of the yield state.
void lever_arm(WallRecord& w);

// The panel whose bars form the ties and the strut's length along the wall.
struct TiePanel {
  int p = 0;      // segment position of the panel
  float Ln = 0;   // length of the strut's base along the wall, cm
  float sv = 0;   // spacing of its vertical bars: first to second bar, or Ssv for a single bar
  float Asv = 0;  // area of its first vertical bar, cm2
};
TiePanel tie_panel(const std::string& shape, const WallSection& s);
// Areas of the horizontal and vertical ties: the bar sets within Hn and within Ln, 0.75 of them.
float horizontal_tie_area(float Hn, const WallPanel& panel);
float vertical_tie_area(const TiePanel& tie);

// Strut-and-tie shear strength Qsu, the ultimate shear Qu and the failure mode. `hcode` 'R' takes
// the larger strut-depth factor.
void shear_strength(WallRecord& w, const WallSection& s, char hcode);

// Yield and ultimate displacements, `last_segment_steel` giving the anchorage slip's fy. Returns
// the passes of the softened strut (flexural failure only).
std::vector<StrutPass> deformations(WallRecord& w, const SteelLaw& last_segment_steel);

// The yield point held between the cracking and the ultimate point of the curve.
enum class YieldBound { none, cracking, ultimate };
YieldBound bound_yield_displacement(WallRecord& w);

// Failure point: the falling branch to 0.8 Qu, cut off at a drift of 0.025 Hn.
void failure_point(WallRecord& w);

}  // namespace wallqd

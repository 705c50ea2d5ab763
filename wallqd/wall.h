// One run of the RC-wall program: the wall input file, the member curve file, the check log, the
// wall record that every member reuses, and the stages that fill it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/files.h"
#include "common/reader.h"
#include "wallqd/search.h"
#include "wallqd/section.h"

namespace wallqd {

// The wall in work. Every member reuses the same record; a value a stage skips keeps what the last
// member that computed it left (zero before any).
struct WallRecord {
  // member line
  int num = 0;           // like walls this member stands for
  char Shear_Mix = ' ';  // 'S' shear only; any other: flexure and shear
  std::string shape;     // "---", "O--", "--O", "O-O", "-O-"
  std::string title;     // rest of the member line, with its line end
  // material and height lines
  float fcp = 0, wfy = 0, wfu = 0, cfy = 0, cfu = 0, cfyh = 0;  // kgf/cm2
  float Hn = 0;  // height for the moment arm, stiffness, horizontal bars and cut-off, cm
  float H = 0;   // height for the shear deformation and the plastic hinge, cm
  float N = 0;   // axial load, kgf, compression positive
  float ss = 0;  // shear-span ratio
  float tw = 0;  // thickness of the last wall panel read, cm

  // material and section factors
  float Ec = 0, fr = 0, e50u = 0, Z = 0, u = 0, up = 0;
  float eyc = 0, eshc = 0, esuc = 0, eyw = 0, eshw = 0, esuw = 0, n = 0;
  float Lw = 0, Lp = 0, Ag = 0, Agc = 0, centroid = 0, Ig = 0, plastic_centroid = 0;
  float kd_elastic = 0, lo_vc = 0, lo_vw = 0, lo_hw = 0;

  // cracking
  float Mcr = 0, Qfc = 0, Qc1 = 0, Qc2 = 0, Qcr = 0, Dfc = 0, Dsc = 0, Dcr = 0;
  float flex_factor = 0;  // flexural stiffness factor 0.7 of the uncracked wall
  float nu = 0, G = 0;    // Poisson's ratio and shear modulus

  // flexural strengths
  float My = 0, db_y = 0, Mu = 0, es_u = 0, db_u = 0;
  // strengths and failure mode
  float kdy = 0, alpha_y = 0, alpha_u = 0, xC = 0, jd = 0, Qfy = 0, Qfu = 0;
  float Ln = 0, ab = 0, hb = 0, bb = 0, Astr = 0, thita = 0, psi = 0, Ath = 0, Atv = 0;
  float Fyh = 0, Fyv = 0, rh = 0, rv = 0, K_h = 0, K_v = 0, F_h = 0, F_v = 0, Kh = 0, Kv = 0;
  float Qsu = 0, Qu = 0;
  char Failmode = ' ';
  // deformations
  float Dfy = 0, Dsy = 0, Day = 0, Dy = 0, Dfu = 0, Dsu = 0, Dau = 0, Du = 0, lp = 0;
  // failure
  float Qf = 0, Dff = 0, Dsf = 0, Df = 0;

  bool shear_only() const { return Shear_Mix == 'S'; }
  bool has_yield_point() const { return !shear_only() && Qfy < Qu; }
};

// Reads NAME.wal member by member and writes NAME.win and NAME.wck.
class WallRun {
 public:
  // Opens NAME.wal, NAME.win and NAME.wck in that order; `console` takes the stage lines and the
  // warnings.
  WallRun(const std::string& base, common::Console& console);

  // The whole file: header, every member, files closed in order.
  void run();

  // Header of the wall input file, echoed to the member curve file; checks the member type.
  void read_header();
  // One member: its lines, segments, stages and curve. `i` counts from 1.
  void member(int i);

  // Segment input of position p (0-based).
  void boundary_column(int p);
  void wall_panel(int p);

  // The stages.
  void material();
  void cracking();
  void yielding_ultimate();
  void failing();

  // Flexural strengths (searches over the section model).
  void yield_moment();
  void ultimate_moment();

  const WallRecord& record() const { return w_; }
  const WallSection& section() const { return sec_; }

 private:
  void read_member_lines(int i);
  void decode_shape();
  void write_member_block();
  void shear_strength();
  void deformations();
  void bound_yield_displacement();
  void write_curve();

  // Reference bar of a search (stops when a segment it needs has no bars) and the search itself
  // (stops at its iteration limit).
  Reference reference(bool ultimate);
  void search(const Reference& ref);

  std::string context() const;
  std::string trimmed_title() const;

  common::Console& dialogue_;
  std::FILE* console_;
  common::TextReader in_;
  common::OutputFile win_;
  common::OutputFile wck_;

  int member_count_ = 0;
  char member_type_ = ' ';
  char hcode_ = ' ';
  int i_ = 0;           // member in work, from 1
  float position_ = 0;  // running position along the wall, cm
  WallRecord w_;
  WallSection sec_;
};

}  // namespace wallqd

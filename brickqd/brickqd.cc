#include "brickqd/brickqd.h"

#include <cstdio>
#include <memory>
#include <string>

#include "brickqd/wall.h"
#include "common/check_text.h"
#include "common/files.h"
#include "common/output.h"
#include "common/plausibility.h"
#include "common/reader.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/brick_curve.h"

namespace brickqd {
namespace {

// One run over a brick-wall input file: the files and the wall in work.
//
// NAME.bwl, per member:
//   "%d:%c:%d" num, Laying index, Confinement index, then the title (rest of the line)
//   " %f %f %f\n" fmc fbc tan_thita with Laying index 'O', otherwise " %f %f \n" fmc fbc
//   " %f %f %f %f %f \n" t W H N fbs
//   " %f %f %f %f %f \n" Lb Wb Hb gh gv, not with 'O'
class BrickWallRun {
 public:
  BrickWallRun(common::Console& console, common::Folder& folder, const std::string& base)
      : console_(console),
        bwl_file_(folder.open(common::file_name(base, ".bwl"))),
        bin_file_(folder.create(common::file_name(base, ".bin"), common::OutputFile::result)),
        bck_file_(folder.create(common::file_name(base, ".bck"), common::OutputFile::log)),
        bwl_(*bwl_file_),
        bin_(*bin_file_),
        bck_(*bck_file_) {}

  common::MemberFactors factors_;  // factors on each member's strengths; none: as read

  void run() {
    common::with_check_logs({&bck_}, [&] {
      read_header();
      for (int i = 1; i <= count_; ++i) {
        w_ = BrickWall();
        read_member(i);
        check_member(i);
        if (factors_) {
          const common::StrengthFactors f = factors_(i);
          w_.fmc = common::scaled(w_.fmc, f.masonry);
          w_.fbc = common::scaled(w_.fbc, f.masonry);
        }
        echo_member();
        factors();
        ultimate(i);
        failure();
        write_curve(i);
        bck_.write("\n");
      }
      check_end_of_file();
      console_.warn_not_utf8(bwl_);
      bck_.flush();
      bin_.commit();  // a curve file that cannot be completed is told in the check log too
    });
    bck_.commit();
  }

 private:
  std::FILE* con() const { return console_.out(); }

  // "member 2 (B3 stair-end wall)", for messages.
  std::string member_name(int i) const { return common::member_label(i, w_.title); }

  // "%c %d:\n\n", copied to NAME.bin at once; only brick walls belong in this file.
  void read_header() {
    bwl_.set_context("header");
    kind_ = bwl_.read_char("the member type");
    bwl_.skip_ws();
    count_ = bwl_.read_int("the member count");
    bwl_.expect(':', "':' after the member count");
    bwl_.skip_ws();
    formats::write_brick_wall_header(bin_, kind_, count_);
    if (kind_ != 'B' && kind_ != 'b') common::stop("\nMember Type ERROR!!");
  }

  void read_member(int i) {
    common::TextReader& r = bwl_;
    r.set_context(common::format("member %d", i));
    w_.num = r.read_int("the number of like members num");
    r.expect(':', "':' after num");
    w_.Laying_index = r.read_char("the Laying index");
    r.expect(':', "':' after the Laying index");
    w_.Confinement_index = r.read_int("the Confinement index");
    lines_.indices = r.line();
    w_.title = r.read_line("the title");
    r.set_context(member_name(i));
    w_.fmc = r.read_float("the mortar strength fmc", lines_.fmc);
    w_.fbc = r.read_float("the brick strength fbc", lines_.fbc);
    if (!w_.has_brick_line()) w_.tan_thita = r.read_float("tan_thita");
    r.skip_ws();  // the end of each line of the layout
    w_.t = r.read_float("the thickness t", lines_.t);
    w_.W = r.read_float("the width W", lines_.W);
    w_.H = r.read_float("the height H", lines_.H);
    w_.N = r.read_float("the axial force N");
    w_.fbs = r.read_float("the additional normal stress fbs");
    r.skip_ws();
    if (w_.has_brick_line()) {
      w_.Lb = r.read_float("the brick length Lb", lines_.Lb);
      w_.Wb = r.read_float("the brick width Wb", lines_.Wb);
      w_.Hb = r.read_float("the brick height Hb", lines_.Hb);
      w_.gh = r.read_float("the horizontal joint gh");
      w_.gv = r.read_float("the vertical joint gv");
    }
    r.skip_ws();
  }

  // "BN.bwl:4: member 2 (B2)": the messages of the checks of a field on `line`.
  common::Plausibility at(int line, int i) const {
    return common::Plausibility(console_, [this, line, i] {
      return common::format("%s:%d: %s", bwl_.name().c_str(), line, member_name(i).c_str());
    });
  }

  // Plausibility of the member, before anything is computed from it. The formulas divide by the
  // wall and brick sizes and take fractional powers of the strengths: each must be positive.
  // Walls and strengths of unlikely size, and indices outside the sets that have a meaning, are
  // warned and computed as given.
  void check_member(int i) const {
    struct Size {
      const char* symbol;
      const char* what;
      float value;
      int line;
    };
    const Size wall[] = {{"t", "the thickness t", w_.t, lines_.t},
                         {"W", "the width W", w_.W, lines_.W},
                         {"H", "the height H", w_.H, lines_.H}};
    // the brick sizes are in any one unit (only their ratios count): no plausible range
    const Size brick[] = {{"Lb", "the brick length Lb", w_.Lb, lines_.Lb},
                          {"Wb", "the brick width Wb", w_.Wb, lines_.Wb},
                          {"Hb", "the brick height Hb", w_.Hb, lines_.Hb}};
    for (const Size& s : wall)
      common::positive(at(s.line, i), s.symbol, s.value, "cm",
                       "the strength and stiffness formulas divide by it");
    if (w_.has_brick_line())
      for (const Size& s : brick)
        common::positive(at(s.line, i), s.symbol, s.value, "",
                         "the proportions of bricks and joints divide by it");
    at(lines_.fmc, i).check(common::Quantity::mortar_strength, "fmc", w_.fmc);
    at(lines_.fbc, i).check(common::Quantity::brick_strength, "fbc", w_.fbc);
    for (const Size& s : wall)
      at(s.line, i).check(common::Quantity::member_dimension, s.symbol, s.value);
    check_indices(i);
  }

  // Laying index: O (tan_thita given), F (Flemish), E (English) and S (stretcher bond) have a
  // meaning; any other letter is taken as stretcher bond. Confinement index: 1 to 4; any other
  // takes the strength and modulus of 1 and the residual shear of 2 and 3.
  void check_indices(int i) const {
    const char L = w_.Laying_index;
    if (L != 'O' && L != 'F' && L != 'E' && L != 'S')
      at(lines_.indices, i)
          .warn(common::format("Laying index %s is none of O, F, E, S: taken as S (stretcher "
                               "bond, tan_thita from the brick sizes)",
                               common::shown(L).c_str()));
    const int C = w_.Confinement_index;
    if (C < 1 || C > 4)
      at(lines_.indices, i)
          .warn(common::format("Confinement index %d is none of 1, 2, 3, 4: taken as 1 for the "
                               "ultimate shear and the modulus, with the residual shear "
                               "tau_f t W of 2 and 3",
                               C));
  }

  // Members after the count of the header are not read: most likely the count was not raised
  // when a member was added.
  void check_end_of_file() {
    if (bwl_.at_end()) return;
    common::Plausibility(console_, bwl_.name())
        .warn(common::format("the header counts %d member%s; line %d starts a %s: it is not read",
                             count_, count_ == 1 ? "" : "s", bwl_.line(),
                             common::ordinal(count_ + 1).c_str()));
  }

  // The member's input in the check log, its title on the console.
  void echo_member() {
    bck_.write("++++++++++++++++++++++++++++++++++++++++++++++++++++\n");
    bck_.write(w_.title.c_str());
    bck_.print(" Laying index:(%c)  Confinement index:(%d)  fmc=%.2f  fbc=%.2f\n", w_.Laying_index,
               w_.Confinement_index, double(w_.fmc), double(w_.fbc));
    bck_.print(" t=%.1f  W=%.1f  H=%.1f  N=%.2f  fbs=%.2f\n", double(w_.t), double(w_.W),
               double(w_.H), double(w_.N), double(w_.fbs));
    if (w_.has_brick_line())
      bck_.print(" Brick's L=%.1f W=%.1f H=%.1f  gh=%.2f  gv=%.2f\n", double(w_.Lb), double(w_.Wb),
                 double(w_.Hb), double(w_.gh), double(w_.gv));
    std::fprintf(con(), "\n%s", common::escaped_controls(w_.title).c_str());
  }

  void factors() {
    compute_factors(w_);
    bck_.write("--------------------\nFACTORS:\n");
    bck_.print(" tan_thita=%.3f  sigma_n=%.3f  tau_0=%.3f  myu=%.3f  tau_f=%.3f\n",
               double(w_.tan_thita), double(w_.sigma_n), double(w_.tau_0), double(w_.myu),
               double(w_.tau_f));
    bck_.print(" fmbt=%.3f  fbt=%.3f  fmp=%.3f  eta1=%.3f  eta2=%.3f  Eu=%.3f\n", double(w_.fmbt),
               double(w_.fbt), double(w_.fmp), double(w_.eta1), double(w_.eta2), double(w_.Eu));
    std::fputs("  > Factor Calculated \n", con());
  }

  void ultimate(int i) {
    // Du is Qu over the stiffness at Eu: a zero modulus (fmc or fbc zero) leaves no displacement
    if (w_.Eu == 0)
      common::stop_report(
          "\n%s: %s: the modulus Eu is zero (fmc=%g, fbc=%g); no ultimate displacement.",
          bwl_.name().c_str(), member_name(i).c_str(), double(w_.fmc), double(w_.fbc));
    compute_ultimate(w_);
    bck_.write("--------------------\nULTIMATE:\n");
    bck_.print(" Qu=%.2f  Du=%.3f\n", double(w_.Qu), double(w_.Du));
    std::fputs("  > Ultimate \n", con());
  }

  void failure() {
    compute_residual(w_);
    bck_.write("--------------------\nFAILURE:\n");
    bck_.print(" Qf=%.2f  Df1=%.4f  Df2=%.4f\n", double(w_.Qf), double(w_.Df1), double(w_.Df2));
    cut_off(w_);
    bck_.print(" After cut-off at 20/1000 H: Qf=%.2f  Df1=%.4f  Df2=%.4f\n", double(w_.Qf),
               double(w_.Df1), double(w_.Df2));
    std::fputs("  > Failure \n", con());
  }

  // The member in NAME.bin: its line as read, the origin and the three points in mm and kN. Every
  // value is checked before anything of the member is written.
  void write_curve(int i) {
    std::string name = member_name(i);
    const struct {
      const char* what;
      float value;
    } values[] = {{"Du", w_.Du}, {"Qu", w_.Qu}, {"Df1", w_.Df1}, {"Qf", w_.Qf}, {"Df2", w_.Df2}};
    for (const auto& v : values)
      common::require_finite(v.value, std::string(v.what) + " of " + name);
    const float D[3] = {w_.Du, w_.Df1, w_.Df2};
    const float Q[3] = {w_.Qu, w_.Qf, w_.Qf};
    const std::string what[3] = {"the ultimate point of " + name, "the residual point of " + name,
                                 "the failure point of " + name};
    formats::write_brick_wall_member(bin_, w_.num, w_.Laying_index, w_.Confinement_index,
                                     w_.title.c_str(), D, Q, what);
  }

  common::Console& console_;
  std::unique_ptr<common::TextReader> bwl_file_;
  std::unique_ptr<common::OutputFile> bin_file_, bck_file_;
  common::TextReader& bwl_;
  common::OutputFile& bin_;
  common::OutputFile& bck_;
  char kind_ = ' ';
  int count_ = 0;
  BrickWall w_;
  struct {
    int indices = 0, fmc = 0, fbc = 0, t = 0, W = 0, H = 0, Lb = 0, Wb = 0, Hb = 0;
  } lines_;  // lines of the member's checked fields
};

}  // namespace

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "brickqd";
  info.summary =
      "Skeleton curves of brick wall panels: reads NAME.bwl, writes the member curve file NAME.bin "
      "and the check log NAME.bck.";
  info.usage = "brickqd [NAME [--force]]";
  info.options = {common::force_option()};
  info.max_positional = 1;
  return info;
}

void run(common::Console& console, common::Folder& folder) { run_scaled(console, folder, nullptr); }

void run_scaled(common::Console& console, common::Folder& folder,
                const common::MemberFactors& factors) {
  std::string base = common::base_name(
      folder, console.ask_word("\nInput file name:", "the input file name"), {".bwl"});
  BrickWallRun run(console, folder, base);
  run.factors_ = factors;
  run.run();
}

}  // namespace brickqd

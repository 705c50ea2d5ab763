// Plausibility of a wall's input, checked after each part is read and before anything is computed
// from it. Errors: lengths, areas and strengths that the formulas divide by or take the root of
// and that are not positive. Warnings: values that are possible but most likely a slip, computed as
// given (the check log and the curve are those of the value as read).
#include "common/plausibility.h"

#include <cmath>

#include "common/check_text.h"
#include "common/stop.h"
#include "wallqd/wall.h"

namespace wallqd {
namespace {

using common::format;
using common::positive;
using common::Quantity;
using common::shown;

// Yield and tensile strength of one kind of bar: both checked against the table, and a tensile
// strength below the yield strength warned.
void steel_pair(const common::Plausibility& fy_at, const common::Plausibility& fu_at,
                const char* fy_name, float fy, const char* fu_name, float fu) {
  fy_at.check(Quantity::steel_strength, fy_name, fy);
  fu_at.check(Quantity::steel_strength, fu_name, fu);
  if (fu < fy)
    fu_at.warn(
        format("%s %g kgf/cm2 is below %s %g kgf/cm2 (a tensile strength is at least the "
               "yield strength: swapped?); computed as given",
               fu_name, double(fu), fy_name, double(fy)));
}

}  // namespace

common::Plausibility WallRun::at(int line, int p) const {
  return common::Plausibility(dialogue_, [this, line, p] {
    std::string where = format("%s:%d: %s", in_.name().c_str(), line, context().c_str());
    if (p >= 0) where += format(" section[%d]", p + 1);
    return where;
  });
}

// hcode: R takes the larger strut-depth factor; N, the usual letter, and any other the smaller.
void WallRun::check_header(int line) const {
  if (hcode_ == 'R' || hcode_ == 'N') return;
  common::Plausibility(dialogue_, format("%s:%d: header", in_.name().c_str(), line))
      .warn(format("hcode %s is neither R nor N: taken as N (the strut-depth factor 0.2)",
                   shown(hcode_).c_str()));
}

void WallRun::check_member_lines() const {
  const WallRecord& w = w_;
  const MemberLines& l = lines_;
  if (w.Shear_Mix != 'S' && w.Shear_Mix != 'M')
    at(l.Shear_Mix)
        .warn(format("Shear-Mix index %s is neither S nor M: taken as M (flexure and shear)",
                     shown(w.Shear_Mix).c_str()));
  at(l.fcp).check(Quantity::concrete_strength, "fcp", w.fcp);
  steel_pair(at(l.wfy), at(l.wfu), "wfy", w.wfy, "wfu", w.wfu);
  if (w.shape != "---") {
    steel_pair(at(l.cfy), at(l.cfu), "cfy", w.cfy, "cfu", w.cfu);
    // hoops of no strength confine nothing: the core is computed as plain concrete (Kf = 1)
    if (w.cfyh == 0)
      at(l.cfyh).warn("cfyh 0 kgf/cm2: the hoops add no strength to the cores (Kf = 1)");
    else
      at(l.cfyh).check(Quantity::steel_strength, "cfyh", w.cfyh);
  }
  at(l.Hn).check(Quantity::member_dimension, "Hn", w.Hn);
  // H only multiplies (the shear and hinge displacements at ultimate): a slip, not a stop
  if (w.H > 0)
    at(l.H).check(Quantity::member_dimension, "H", w.H);
  else
    at(l.H).warn(format("H %g cm is not a positive height; computed as given", double(w.H)));
  positive(at(l.ss), "ss", w.ss, "",
           "the shears at the yield and ultimate moments divide by ss Hn");
}

void WallRun::check_column(int p) const {
  const ColumnBlock& c = column_in_[p];
  at(c.b.line, p).check(Quantity::member_dimension, "b", c.b.value);
  at(c.h.line, p).check(Quantity::member_dimension, "h", c.h.value);
  const common::Plausibility dp_at = at(c.dp.line, p);
  const double dp = c.dp.value;
  if (dp < 0)
    dp_at.error(format("dp: %g cm must be at least 0 (the cover to the bar centres)", dp));
  // the hoops' volumetric ratio divides by the core's width and depth
  const struct {
    const char* name;
    float size;
  } sides[] = {{"b", c.b.value}, {"h", c.h.value}};
  for (const auto& side : sides)
    if (!(side.size - 2 * dp > 0))
      dp_at.error(
          format("dp: %g cm leaves no core: %s - 2 dp = %g cm must be greater than 0 (the "
                 "hoops' volumetric ratio divides by the core's width and depth)",
                 dp, side.name, side.size - 2 * dp));
  positive(at(c.Sh.line, p), "Sh", c.Sh.value, "cm",
           "the hoops' volumetric ratio divides by their spacing");
}

void WallRun::check_panel(int p) const {
  const PanelBlock& w = panel_in_[p];
  at(w.b.line, p).check(Quantity::member_dimension, "b", w.b.value);
  at(w.h.line, p).check(Quantity::member_dimension, "h", w.h.value);
  positive(at(w.Ssh.line, p), "Ssh", w.Ssh.value, "cm",
           "the horizontal bar sets are counted over the height by it");
  positive(at(w.Ssv.line, p), "Ssv", w.Ssv.value, "cm",
           "the vertical bars are counted along the panel by it");
}

// The strains of the ties at the ultimate shear divide by their areas: the panel that forms the
// ties needs horizontal bars within Hn and vertical bars within the strut's base Ln.
void WallRun::check_ties() const {
  const TiePanel tie = tie_panel(w_.shape, sec_);
  const PanelBlock& in = panel_in_[tie.p];
  const WallPanel& panel = sec_.panel[tie.p];
  const char* why = "the tie's strain at the ultimate shear divides by its area";
  if (!(horizontal_tie_area(w_.Hn, panel) > 0)) {
    if (!(in.Ssh.value <= w_.Hn))
      at(in.Ssh.line, tie.p)
          .error(format("Ssh: %g cm is wider than Hn = %g cm: no horizontal bar of the tie lies "
                        "within the height (%s)",
                        double(in.Ssh.value), double(w_.Hn), why));
    const Read& zero = in.numhw.value <= 0 ? in.numhw : in.nhw;
    at(zero.line, tie.p)
        .error(format("%s: the horizontal bars have an area Ash = %g cm2 (nhw %g, numhw %g); it "
                      "must be greater than 0 (%s)",
                      &zero == &in.numhw ? "numhw" : "nhw", double(panel.Ash), double(in.nhw.value),
                      double(in.numhw.value), why));
  }
  if (!(vertical_tie_area(tie) > 0)) {
    if (panel.bar.empty())
      at(in.d1v.line, tie.p)
          .error(format("d1v: the first vertical bar at %g cm lies beyond the panel's length "
                        "h = %g cm: the vertical tie has no bar (%s)",
                        double(in.d1v.value), double(in.h.value), why));
    if (!(tie.Asv > 0)) {
      const Read& zero = in.numvw.value <= 0 ? in.numvw : in.nvw;
      at(zero.line, tie.p)
          .error(format("%s: the vertical bars have an area As = %g cm2 (nvw %g, numvw %g); it "
                        "must be greater than 0 (%s)",
                        &zero == &in.numvw ? "numvw" : "nvw", double(tie.Asv), double(in.nvw.value),
                        double(in.numvw.value), why));
    }
    at(in.Ssv.line, tie.p)
        .error(format("Ssv: the vertical bars' spacing %g cm is wider than the strut's base "
                      "Ln = %g cm: no vertical bar of the tie lies within it (%s)",
                      double(tie.sv), double(tie.Ln), why));
  }
}

// Members after the count of the header are not read: most likely the count was not raised when
// a member was added.
void WallRun::check_end_of_file() {
  if (in_.at_end()) return;
  common::Plausibility(dialogue_, in_.name())
      .warn(format("the header counts %d member%s; line %d starts a %s: it is not read",
                   member_count_, member_count_ == 1 ? "" : "s", in_.line(),
                   common::ordinal(member_count_ + 1).c_str()));
}

}  // namespace wallqd

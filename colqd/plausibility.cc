// Plausibility of a column's input, checked after the member is read and before anything is
// computed from it. Errors: lengths, areas and strengths that the formulas divide by or take the
// root of and that are not positive, a cover that leaves no core, an axial tension beyond the
// definition of the shear-cracking strength, negative hoop strengths and leg counts. Warnings:
// values that are possible but most likely a slip, computed as given (the check log and the curve
// are those of the value as read). No cover, no axial load, tension and hoops of no strength or
// area keep the meaning the method gives them.
#include <cctype>
#include <cmath>

#include "colqd/column.h"
#include "common/check_text.h"
#include "common/stop.h"

namespace colqd {
namespace {

using common::format;
using common::positive;
using common::Quantity;
using common::shown;

}  // namespace

common::Plausibility Column::at(int line) const {
  return common::Plausibility(*console_, [this, line] {
    return format("%s:%d: %s", col_->name().c_str(), line, member_label().c_str());
  });
}

void Column::check_member() const {
  const ColumnRecord& r = rec;
  const MemberLines& L = lines_;
  const bool T = T_section();

  switch (std::toupper(static_cast<unsigned char>(r.SMindex))) {
    case 'S':
    case 'F':
    case 'M':
      break;
    default:
      at(L.member).warn(
          format("SMindex %s is none of S, F, M (in either case): its cracking and deformations "
                 "are computed as for M, its ultimate strength and failure mode as for S",
                 shown(r.SMindex).c_str()));
  }

  // materials
  at(L.fcp).check(Quantity::concrete_strength, "fcp", r.fcp);
  at(L.fy).check(Quantity::steel_strength, "fy", r.fy);
  at(L.fu).check(Quantity::steel_strength, "fu", r.fu);
  if (r.fu < r.fy)
    at(L.fu).warn(
        format("fu %g kgf/cm2 is below fy %g kgf/cm2 (a tensile strength is at least the yield "
               "strength: swapped?); computed as given",
               double(r.fu), double(r.fy)));
  // hoops of no strength confine nothing and carry no shear: the method computes them so
  if (r.fyh < 0)
    at(L.fyh).error(
        format("fyh: %g kgf/cm2 must be at least 0 (the yield strength of the hoops; "
               "0 for hoops that add no strength)",
               double(r.fyh)));
  if (r.fyh > 0) at(L.fyh).check(Quantity::steel_strength, "fyh", r.fyh);

  // section
  at(L.b).check(Quantity::member_dimension, "b", r.b);
  at(L.h).check(Quantity::member_dimension, "h", r.h);
  const double dp = r.dp;
  if (dp < 0)
    at(L.dp).error(
        format("dp: %g cm must be at least 0 (the cover to the bar centres; 0 for none)", dp));
  // the hoops' volumetric ratio divides by the core's width and depth
  const struct {
    const char* name;
    float size;
  } sides[] = {{"b", r.b}, {"h", r.h}};
  for (const auto& side : sides)
    if (!(side.size - 2 * dp > 0))
      at(L.dp).error(
          format("dp: %g cm leaves no core: %s - 2 dp = %g cm must be greater than 0 (the hoops' "
                 "volumetric ratio divides by the core's width and depth)",
                 dp, side.name, side.size - 2 * dp));
  at(L.H).check(Quantity::member_dimension, "H", r.H);
  if (T) {
    // the wall strip only adds area and strength: a size that is not positive is a slip
    const struct {
      const char* name;
      float size;
      int line;
    } wall[] = {{"wall length", r.wall_length, L.wall_length},
                {"wall width", r.wall_width, L.wall_width}};
    for (const auto& w : wall) {
      if (w.size > 0)
        at(w.line).check(Quantity::member_dimension, w.name, w.size);
      else
        at(w.line).warn(
            format("%s %g cm is not a positive size; computed as given", w.name, double(w.size)));
    }
  }

  // axial load, compression positive
  const double Ag =
      double(r.b) * r.h + (T ? double(r.wall_length) * r.wall_width : 0.0);  // gross area
  if (Ag > 0 && double(r.N) / (35 * Ag) < -1)
    at(L.N).error(
        format("N: a tension of %g kgf exceeds 35 Ag = %g kgf, where the axial factor "
               "(1 + N / (35 Ag))^0.3333 of the shear-cracking strength has no value",
               -double(r.N), 35 * Ag));
  const common::Bound& ratio = common::bound(Quantity::axial_load_ratio);
  const double crushing = 0.85 * r.fcp * Ag;
  if (crushing > 0 && double(r.N) / crushing > ratio.high)
    at(L.N).warn(
        format("N %g kgf is above 0.85 fcp Ag = %g kgf, the crushing load of the concrete "
               "section (axial load ratio %.2f, plausible up to %g; %s)",
               double(r.N), crushing, double(r.N) / crushing, ratio.high, ratio.high_hint));

  // hoops
  positive(at(L.She), "She", r.She, "cm",
           "the hoops' volumetric ratio and the end regions' shear strength divide by it");
  positive(at(L.Shm), "Shm", r.Shm, "cm", "the mid-height shear strength divides by it");
  if (r.numh_h < 0)
    at(L.numh_h).error(
        format("numh_h: %g must be at least 0 (the number of hoop legs along h; "
               "the drift at axial failure divides by their area)",
               double(r.numh_h)));
  if (T)
    positive(at(L.Ss_w), "Ss_w", r.Ss_w, "cm",
             "the wall's vertical bars are lumped into one bar of wall length / Ss_w bars");

  // bars
  for (size_t g = 0; g < L.group.size(); ++g) {
    const MemberLines::Group& group = L.group[g];
    if (group.pos < 0 || group.pos > r.h)
      at(group.line)
          .warn(format("the depth of bar group %d: %g cm lies outside the section (depths 0 "
                       "to h = %g cm); computed as given",
                       int(g + 1), double(group.pos), double(r.h)));
  }
  double area = 0;
  for (int i = 0; i < nbars; ++i) area += bars[i].As;
  if (!(area > 0))
    at(L.groups).error(
        format("the bars have an area of %g cm2; it must be greater than 0 (the plastic centroid "
               "divides by it)",
               area));
  // the yield bar is the last bar before the depths turn back: a list from the far face inwards
  // with several bars at a depth picks a bar near the compression face
  const int y = yield_bar();
  int deepest = 0;
  for (int i = 1; i < nbars; ++i)
    if (bars[i].pos > bars[deepest].pos) deepest = i;
  if (bars[deepest].pos > bars[y].pos)
    at(L.groups).warn(
        format("the yield bar, bar %d at a depth of %g cm, is not the deepest bar (bar %d at %g "
               "cm): the bars are taken as listed from the compression face outwards, the yield "
               "bar being the last before the depths turn back; computed as given",
               y + 1, double(bars[y].pos), deepest + 1, double(bars[deepest].pos)));
  else if (!(bars[y].pos > 0))
    at(L.groups).warn(
        format("the yield bar, bar %d, lies at a depth of %g cm, at or above the "
               "compression face; computed as given",
               y + 1, double(bars[y].pos)));
}

// Members after the count of the header are not read: most likely the count was not raised when
// a member was added.
void Column::check_end_of_file() {
  if (col_->at_end()) return;
  common::Plausibility(*console_, col_->name())
      .warn(format("the header counts %d member%s; line %d starts a %s: it is not read", count_,
                   count_ == 1 ? "" : "s", col_->line(), common::ordinal(count_ + 1).c_str()));
}

}  // namespace colqd

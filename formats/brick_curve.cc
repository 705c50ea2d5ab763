#include "formats/brick_curve.h"

#include "formats/member_curve.h"

namespace formats {

int BrickWallCurveReader::read_header(const CountCheck& check) {
  int count = formats::read_curve_header(in_, 'B', check);
  in_.skip_ws();
  return count;
}

void BrickWallCurveReader::read_member(int m, BrickWallCurve& b) {
  const formats::MemberLead lead = formats::read_member_lead(in_, m, "the Laying index");
  b.num = lead.num;
  b.Laying_index = lead.code;
  b.Confinement_index = in_.read_int("the Confinement index");
  b.name = in_.read_line("the name text");
  b.has_name = true;
  formats::read_curve_points(in_, 3, b.D, b.Q, b.points);
}

}  // namespace formats

#include "formats/wall_curve.h"

#include "formats/member_curve.h"

namespace formats {

int WallCurveReader::read_header(const CountCheck& check) {
  int count = formats::read_curve_header(in_, 'W', check);
  hcode_ = in_.read_char("the character after the member count");
  in_.skip_ws();
  return count;
}

void WallCurveReader::read_member(int m, WallCurve& w) {
  const formats::MemberLead lead = formats::read_member_lead(in_, m, "the Shear-Mix index");
  w.num = lead.num;
  w.Shear_Mix = lead.code;
  w.name = in_.read_line("the name text");
  w.has_name = true;
  formats::read_curve_points(in_, 4, w.D, w.Q, w.points);
  // "Failmode: %c": the blank after the colon skips any run of white space
  formats::scan_literal(in_, "Failmode: ", "the mode line 'Failmode: '");
  w.Failmode = in_.read_char("the failure mode");
  w.has_mode = true;
  in_.skip_ws();
}

}  // namespace formats

/*
 * Reads wall curves in file order from one shared reader: read_header() takes the member count and
 * the character after it, then each read_member() call takes the next member.
 */
#include "wallqd/curve_file.h"

#include "common/curve_text.h"

namespace wallqd {

int WallCurveReader::read_header(const CountCheck& check) {
  int count = common::read_curve_header(in_, 'W', check);
  hcode_ = in_.read_char("the character after the member count");
  in_.skip_ws();
  return count;
}

void WallCurveReader::read_member(int m, WallCurve& w) {
  // Set before the first read so that it covers every field of this member.
  in_.set_context("member " + std::to_string(m));
  w.num = in_.read_float("num");
  in_.expect(':', "':' after num");
  w.Shear_Mix = in_.read_char("the Shear-Mix index");
  in_.expect(':', "':' after the Shear-Mix index");
  w.name = in_.read_line("the name text");
  w.has_name = true;
  common::read_curve_points(in_, 4, w.D, w.Q, w.points);
  // "Failmode: %c": the blank after the colon skips any run of white space
  common::scan_literal(in_, "Failmode: ", "the mode line 'Failmode: '");
  w.Failmode = in_.read_char("the failure mode");
  w.has_mode = true;
  // Leaves the reader at the next member's number or the end.
  in_.skip_ws();
}

}  // namespace wallqd

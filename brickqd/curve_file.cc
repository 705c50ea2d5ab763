/*
 * Reads brick-wall curves in file order: the header first, then one read_member call per member,
 * each going on where the last stopped.
 */
#include "brickqd/curve_file.h"

#include "common/curve_text.h"

namespace brickqd {

int BrickWallCurveReader::read_header(const CountCheck& check) {
  int count = common::read_curve_header(in_, 'B', check);
  in_.skip_ws();
  return count;
}

void BrickWallCurveReader::read_member(int m, BrickWallCurve& b) {
  in_.set_context("member " + std::to_string(m));
  b.num = in_.read_float("num");
  in_.expect(':', "':' after num");
  b.Laying_index = in_.read_char("the Laying index");
  in_.expect(':', "':' after the Laying index");
  b.Confinement_index = in_.read_int("the Confinement index");
  // Takes the rest of the line, so it must come after the indices and before the points.
  b.name = in_.read_line("the name text");
  // Set even when the text is blank.
  b.has_name = true;
  common::read_curve_points(in_, 3, b.D, b.Q, b.points);
}

}  // namespace brickqd

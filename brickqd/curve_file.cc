#include "brickqd/curve_file.h"

#include "common/stop.h"

namespace brickqd {
namespace {

// What each number of the point lines is called in messages; [0] is the origin line.
const char* const kD_what[] = {"the origin displacement", "the displacement of point 1",
                               "the displacement of point 2", "the displacement of point 3"};
const char* const kQ_what[] = {"the origin shear", "the shear of point 1", "the shear of point 2",
                               "the shear of point 3"};

}  // namespace

int BrickWallCurveReader::read_header(const CountCheck& check) {
  in_.set_context("header");
  char kind = in_.read_char("the member-kind character");
  if (kind != 'B' && kind != 'b') common::stop("\nMember Type ERROR!! <%s>", in_.name().c_str());
  int count = in_.read_int("the member count");
  in_.expect(':', "':' after the member count");
  if (check) check(count);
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
  b.name = in_.read_line("the name text");
  b.has_name = true;
  in_.read_float(kD_what[0]);
  in_.read_float(kQ_what[0]);
  in_.skip_ws();
  for (int i = 1; i <= 3; ++i) {
    float D = in_.read_float(kD_what[i]);
    float Q = in_.read_float(kQ_what[i]);
    in_.skip_ws();
    b.D[i] = D;
    b.Q[i] = Q;
    b.points = i;
  }
}

}  // namespace brickqd

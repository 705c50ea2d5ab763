#include "wallqd/curve_file.h"

#include "common/stop.h"

namespace wallqd {
namespace {

// What each number of the point lines is called in messages; [0] is the origin line.
const char* const kD_what[] = {"the origin displacement", "the displacement of point 1",
                               "the displacement of point 2", "the displacement of point 3",
                               "the displacement of point 4"};
const char* const kQ_what[] = {"the origin shear", "the shear of point 1", "the shear of point 2",
                               "the shear of point 3", "the shear of point 4"};

}  // namespace

int WallCurveReader::read_header(const CountCheck& check) {
  in_.set_context("header");
  char kind = in_.read_char("the member-kind character");
  if (kind != 'W' && kind != 'w') common::stop("\nMember Type ERROR!! <%s>", in_.name().c_str());
  int count = in_.read_int("the member count");
  in_.expect(':', "':' after the member count");
  if (check) check(count);
  hcode_ = in_.read_char("the character after the member count");
  in_.skip_ws();
  return count;
}

void WallCurveReader::read_member(int m, WallCurve& w) {
  in_.set_context("member " + std::to_string(m));
  w.num = in_.read_float("num");
  in_.expect(':', "':' after num");
  w.Shear_Mix = in_.read_char("the Shear-Mix index");
  in_.expect(':', "':' after the Shear-Mix index");
  w.name = in_.read_line("the name text");
  w.has_name = true;
  in_.read_float(kD_what[0]);
  in_.read_float(kQ_what[0]);
  in_.skip_ws();
  for (int i = 1; i <= 4; ++i) {
    float D = in_.read_float(kD_what[i]);
    float Q = in_.read_float(kQ_what[i]);
    in_.skip_ws();
    w.D[i] = D;
    w.Q[i] = Q;
    w.points = i;
  }
  // "Failmode: %c": the blank after the colon skips any run of white space
  const char* literal = "Failmode:";
  for (const char* c = literal; *c != '\0'; ++c) in_.expect(*c, "the mode line 'Failmode: '");
  in_.skip_ws();
  w.Failmode = in_.read_char("the failure mode");
  w.has_mode = true;
  in_.skip_ws();
}

}  // namespace wallqd

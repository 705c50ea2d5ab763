#include "colqd/curve_file.h"

#include "common/stop.h"

namespace colqd {
namespace {

// What each number of the point lines is called in messages; [0] is the origin line.
const char* const kD_what[] = {"the origin displacement", "the displacement of point 1",
                               "the displacement of point 2", "the displacement of point 3",
                               "the displacement of point 4"};
const char* const kQ_what[] = {"the origin shear", "the shear of point 1", "the shear of point 2",
                               "the shear of point 3", "the shear of point 4"};

// A literal of a read format: a blank or a line end skips any run of white space, every other
// character must come next.
void scan_literal(common::TextReader& in, const char* literal, const char* what) {
  for (const char* c = literal; *c != '\0'; ++c) {
    if (*c == ' ' || *c == '\n')
      in.skip_ws();
    else
      in.expect(*c, what);
  }
}

}  // namespace

int ColumnCurveReader::read_header(const CountCheck& check) {
  in_.set_context("header");
  char kind = in_.read_char("the member-kind character");
  if (kind != 'C' && kind != 'c') common::stop("\nMember Type ERROR!! <%s>", in_.name().c_str());
  int count = in_.read_int("the member count");
  in_.expect(':', "':' after the member count");
  if (check) check(count);
  in_.skip_ws();
  return count;
}

void ColumnCurveReader::read_member(int m, ColumnCurve& c) {
  in_.set_context("member " + std::to_string(m));
  c.num = in_.read_float("num");
  in_.expect(':', "':' after num");
  c.SMindex = in_.read_char("SMindex");
  in_.expect(':', "':' after SMindex");
  c.Section_type = in_.read_char("the section type");
  c.name = in_.read_line("the name text");
  c.has_name = true;
  in_.read_float(kD_what[0]);
  in_.read_float(kQ_what[0]);
  in_.skip_ws();
  for (int i = 1; i <= 4; ++i) {
    float D = in_.read_float(kD_what[i]);
    float Q = in_.read_float(kQ_what[i]);
    in_.skip_ws();
    c.D[i] = D;
    c.Q[i] = Q;
    c.points = i;
  }
  scan_literal(in_, "Failmode: ", "the mode line 'Failmode: '");
  c.Failmode = in_.read_char("the failure mode");
  scan_literal(in_, "   Fail position: ", "'Fail position: ' on the mode line");
  c.Fail_position = in_.read_char("the failure position");
  c.has_mode = true;
  in_.skip_ws();
}

}  // namespace colqd

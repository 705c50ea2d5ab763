/*
 * Reads and writes the parts that the member curve files share. A reader takes the header first,
 * then for each member its lead and its points; the three calls continue from one another through
 * the position of the same TextReader, and the context set on it places a message. Writing goes
 * through one OutputFile, a point line at a time.
 */
#include "formats/member_curve.h"

#include <utility>

#include "common/number_format.h"
#include "common/output.h"
#include "common/stop.h"

namespace formats {
namespace {

// What each number of the point lines is called in messages; [0] is the origin line.
const char* const kD_what[] = {"the origin displacement", "the displacement of point 1",
                               "the displacement of point 2", "the displacement of point 3",
                               "the displacement of point 4"};
const char* const kQ_what[] = {"the origin shear", "the shear of point 1", "the shear of point 2",
                               "the shear of point 3", "the shear of point 4"};

}  // namespace

int read_curve_header(common::TextReader& in, char kind, const CountCheck& check) {
  in.set_context("header");
  char found = in.read_char("the member-kind character");
  // With kind 'C' the second comparison is 67 - 65 + 97 = 99, which is 'c'.
  if (found != kind && found != kind - 'A' + 'a')
    common::stop("\nMember Type ERROR!! <%s>", in.name().c_str());
  int count = in.read_int("the member count");
  in.expect(':', "':' after the member count");
  // An empty std::function throws when called, so a caller without a limit is let through here.
  if (check) check(count);
  return count;
}

MemberLead read_member_lead(common::TextReader& in, int m, const std::string& code) {
  in.set_context("member " + std::to_string(m));
  MemberLead lead;
  lead.num = in.read_float("num");
  in.expect(':', "':' after num");
  lead.code = in.read_char(code.c_str());
  in.expect(':', ("':' after " + code).c_str());
  return lead;
}

void read_curve_points(common::TextReader& in, int count, float D[], float Q[], int& points) {
  // The two origin numbers are read only to move past them; D[0] and Q[0] stay untouched.
  in.read_float(kD_what[0]);
  in.read_float(kQ_what[0]);
  in.skip_ws();
  // The limit of 4 keeps i inside the message tables; with a larger count the further points stay
  // unread.
  for (int i = 1; i <= count && i <= 4; ++i) {
    float Di = in.read_float(kD_what[i]);
    float Qi = in.read_float(kQ_what[i]);
    in.skip_ws();
    // Stored only after both numbers were read, so a failed read leaves no half point. With count
    // 0 `points` is not set, so the caller must initialise it.
    D[i] = Di;
    Q[i] = Qi;
    points = i;
  }
}

void write_curve_point(common::OutputFile& f, float D_cm, float Q_kgf, const std::string& what) {
  const double D_mm = double(D_cm) * 10;
  const double Q_kN = double(Q_kgf) * 9.8 * 0.001;
  // Both checks come before the write, so a value that is not finite leaves no partial line.
  common::require_finite(D_mm, "the displacement of " + what);
  common::require_finite(Q_kN, "the shear of " + what);
  std::string line;
  common::append_f(line, D_mm, 8, 3);  // "%8.3f  %10.3f\n"
  line += "  ";
  common::append_f(line, Q_kN, 10, 3);
  line += '\n';
  f.write(line);
}

void scan_literal(common::TextReader& in, const char* literal, const char* what) {
  for (const char* c = literal; *c != '\0'; ++c) {
    if (*c == ' ' || *c == '\n')
      in.skip_ws();
    else
      in.expect(*c, what);
  }
}

}  // namespace formats

/*
 * Reads and writes RC-wall member curves over the shared member-curve functions; the header must
 * be read first, then walls in file order, since each read starts where the last ended.
 */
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
  // Set only once the line is read, and never cleared here, so a reused w keeps true from an
  // earlier wall.
  w.has_name = true;
  formats::read_curve_points(in_, 4, w.D, w.Q, w.points);
  // "Failmode: %c": the blank after the colon skips any run of white space
  formats::scan_literal(in_, "Failmode: ", "the mode line 'Failmode: '");
  w.Failmode = in_.read_char("the failure mode");
  w.has_mode = true;
  // Takes the blank line too, so at_end() holds after the last wall.
  in_.skip_ws();
}

void write_wall_header(common::OutputFile& f, char kind, int count, char hcode) {
  f.print("%c %d:%c\n\n", kind, count, hcode);
}

void write_wall_member(common::OutputFile& f, int num, char Shear_Mix, const std::string& shape,
                       std::string_view title, const float (&D_cm)[4], const float (&Q_kgf)[4],
                       const std::string (&what)[4], char Failmode) {
  f.print("%d:%c:%s ", num, Shear_Mix, shape.c_str());
  f.write(title);
  write_curve_origin(f);
  // Index 0 is read back as D[1] and Q[1]; 0.21 cm is written as 2.100 mm, 40816.3 kgf as 400.000
  // kN.
  for (int i = 0; i < 4; ++i) write_curve_point(f, D_cm[i], Q_kgf[i], what[i]);
  f.print("Failmode: %c\n\n", Failmode);
}

}  // namespace formats

/*
 * Reads and writes column curve files, sharing the header, member-lead and point helpers with the
 * other member kinds. A column adds a mode line after its points. read_header must run before the
 * first read_member, as both move one stream forward.
 */
#include "formats/column_curve.h"

#include "formats/member_curve.h"

namespace formats {

int ColumnCurveReader::read_header(const CountCheck& check) {
  int count = formats::read_curve_header(in_, 'C', check);
  in_.skip_ws();
  return count;
}

// Nothing in c is reset at the start, so pass a fresh record: after a stop, a reused one could
// still show has_mode from the column before.
void ColumnCurveReader::read_member(int m, ColumnCurve& c) {
  const formats::MemberLead lead = formats::read_member_lead(in_, m, "SMindex");
  c.num = lead.num;
  c.SMindex = lead.code;
  c.Section_type = in_.read_char("the section type");
  c.name = in_.read_line("the name text");
  c.has_name = true;
  formats::read_curve_points(in_, 4, c.D, c.Q, c.points);
  formats::scan_literal(in_, "Failmode: ", "the mode line 'Failmode: '");
  c.Failmode = in_.read_char("the failure mode");
  formats::scan_literal(in_, "   Fail position: ", "'Fail position: ' on the mode line");
  c.Fail_position = in_.read_char("the failure position");
  c.has_mode = true;
  in_.skip_ws();
}

void write_column_header(common::OutputFile& f, char kind, int count) {
  f.print("%c %d:\n\n", kind, count);
}

void write_column_member(common::OutputFile& f, int num, char SMindex, char Section_type,
                         std::string_view title, const float (&D_cm)[4], const float (&Q_kgf)[4],
                         const std::string (&what)[4], char Failmode, char Fail_position) {
  // No blank is added after the section type, so the title reads back unchanged as the name.
  f.print("%d:%c:%c", num, SMindex, Section_type);
  f.write(title);
  write_curve_origin(f);
  for (int i = 0; i < 4; ++i) write_curve_point(f, D_cm[i], Q_kgf[i], what[i]);
  f.print("Failmode: %c   Fail position: %c\n\n", Failmode, Fail_position);
}

}  // namespace formats

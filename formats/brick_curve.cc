/*
 * Reads and writes brick-wall curve files through the shared member-curve helpers. The reader
 * holds only a reference to the stream and goes on from where it stands, so read_header comes
 * first, then read_member for each wall in file order.
 */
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

void write_brick_wall_header(common::OutputFile& f, char kind, int count) {
  f.print("%c %d:\n\n", kind, count);
}

void write_brick_wall_member(common::OutputFile& f, int num, char Laying_index,
                             int Confinement_index, std::string_view title, const float (&D_cm)[3],
                             const float (&Q_kgf)[3], const std::string (&what)[3]) {
  f.print("%d:%c:%d ", num, Laying_index, Confinement_index);
  f.write(title);
  write_curve_origin(f);
  // Point i is read back into D[i + 1] and Q[i + 1], as slot 0 is the origin: 0.2 cm returns as 2
  // mm in D[1].
  for (int i = 0; i < 3; ++i) write_curve_point(f, D_cm[i], Q_kgf[i], what[i]);
  f.write("\n");
}

}  // namespace formats

// The column member curve file NAME.cin: its writer (colqd) and its reader (the story summation,
// the plots, the report). The file, as colqd writes it:
//   "%c %d:\n\n"                  header: the member-kind character C and the member count
//   per column:
//     "%d:%c:%c" TITLE            num, SMindex and Section type, then the rest of the column's
//     input
//                                 line (its title) through its line end
//     "   0.000       0.000\n"    the origin
//     4 x "%8.3f  %10.3f\n"       the cracking, yielding, ultimate and failure points: displacement
//                                 in mm, shear in kN of one column (num like columns carry num
//                                 times it)
//     "Failmode: %c   Fail position: %c\n\n"
// It is read as scanf's formats read it: any run of white space between the items, `num` taken as a
// number, the name text the rest of the member line exactly as it stands. A read that fails stops
// with "\nNAME:LINE: member M: expected WHAT, found ..." (common::TextReader).
#pragma once

#include <string>
#include <string_view>

#include "common/reader.h"
#include "formats/member_curve.h"

namespace formats {

// One column as its member curve file holds it. A read that stops part-way leaves what came before
// the stop (the name text, the first `points` points, the mode line), so that a caller can show how
// far the member was read.
struct ColumnCurve {
  float num = 0;          // the number of like columns the line stands for
  char SMindex = 0;       // strength-model index
  char Section_type = 0;  // R rectangular, T with wing walls
  std::string name;       // the rest of the member line after num:SMindex:Section type, as read
  float D[5] = {};        // displacements of points 1..4, mm; [0] is the origin
  float Q[5] = {};        // shears of points 1..4 for one column, kN, as in the file
  char Failmode = 0;      // s shear, f flexure, m flexure then shear
  char Fail_position = 0;
  bool has_name = false;  // the member line was read
  int points = 0;         // points read, 0..4
  bool has_mode = false;  // the mode line was read
};

// Reads a column member curve file member by member, from an open file.
class ColumnCurveReader {
 public:
  explicit ColumnCurveReader(common::TextReader& in) : in_(in) {}

  // The header: the member-kind character must be C or c, else the read stops with
  // "\nMember Type ERROR!! <NAME>" (checked before the count is read); returns the member count.
  int read_header(const CountCheck& check = {});
  // Column m (from 1): its member line through the white space after its mode line.
  void read_member(int m, ColumnCurve& c);

 private:
  common::TextReader& in_;
};

// Writing, in file order (colqd). The header as the input gives it, written before its kind is
// checked: "%c %d:\n\n".
void write_column_header(common::OutputFile& f, char kind, int count);
// One column: the member line (the title brings its line end), the origin, the four points given
// in cm and kgf (write_curve_point, `what` naming each in messages) and the mode line.
void write_column_member(common::OutputFile& f, int num, char SMindex, char Section_type,
                         std::string_view title, const float (&D_cm)[4], const float (&Q_kgf)[4],
                         const std::string (&what)[4], char Failmode, char Fail_position);

}  // namespace formats

// The brick-wall member curve file NAME.bin: its writer (brickqd) and its reader (the story
// summation, the plots, the report). The file, as brickqd writes it:
//   "%c %d:\n\n"                  header: the member-kind character B and the member count
//   per wall:
//     "%d:%c:%d " TITLE           num, Laying index and Confinement index, then the rest of the
//                                 wall's input line (its title) through its line end
//     "   0.000       0.000\n"    the origin
//     3 x "%8.3f  %10.3f\n"       the ultimate point (Du, Qu), the start of the residual branch
//                                 (Df1, Qf) and the failure point (Df2, Qf): displacement in mm,
//                                 shear in kN of one wall (num like walls carry num times it)
//     "\n"
// It is read as scanf's formats read it: any run of white space between the items, `num` taken as a
// number, the name text the rest of the member line after the Confinement index exactly as it
// stands (it begins with the blank brickqd writes there). A read that fails stops with
// "\nNAME:LINE: member M: expected WHAT, found ..." (common::TextReader).
#pragma once

#include <string>
#include <string_view>

#include "common/reader.h"
#include "formats/member_curve.h"

namespace formats {

// One brick wall as its member curve file holds it. A read that stops part-way leaves what came
// before the stop (the name text, the first `points` points), so that a caller can show how far
// the member was read.
struct BrickWallCurve {
  float num = 0;              // the number of like walls the line stands for
  char Laying_index = 0;      // how the bricks are laid
  int Confinement_index = 0;  // 4: parabolic rise to the ultimate point, otherwise cubic
  std::string name;           // the rest of the member line after the Confinement index, as read
  float D[4] = {};            // displacements of points 1..3, mm; [0] is the origin
  float Q[4] = {};            // shears of points 1..3 for one wall, kN, as in the file
  bool has_name = false;      // the member line was read
  int points = 0;             // points read, 0..3
};

// Reads a brick-wall member curve file member by member, from an open file.
class BrickWallCurveReader {
 public:
  explicit BrickWallCurveReader(common::TextReader& in) : in_(in) {}

  // The header: the member-kind character must be B or b, else the read stops with
  // "\nMember Type ERROR!! <NAME>" (checked before the count is read); returns the member count.
  int read_header(const CountCheck& check = {});
  // Wall m (from 1): its member line through the white space after its last point line.
  void read_member(int m, BrickWallCurve& b);

 private:
  common::TextReader& in_;
};

// Writing, in file order (brickqd). The header as the input gives it, written before its kind is
// checked: "%c %d:\n\n".
void write_brick_wall_header(common::OutputFile& f, char kind, int count);
// One wall: the member line (num, the Laying and Confinement indices and a blank, then the title
// with its line end), the origin, the ultimate, residual and failure points given in cm and kgf
// (write_curve_point, `what` naming each in messages) and the empty line.
void write_brick_wall_member(common::OutputFile& f, int num, char Laying_index,
                             int Confinement_index, std::string_view title, const float (&D_cm)[3],
                             const float (&Q_kgf)[3], const std::string (&what)[3]);

}  // namespace formats

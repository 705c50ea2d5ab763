// The RC-wall member curve file NAME.win: its writer (wallqd) and its reader (the story summation,
// the plots, the report). The file, as wallqd writes it:
//   "%c %d:%c\n\n"                header: the member-kind character W, the member count and hcode
//   per wall:
//     "%d:%c:%s " TITLE           num, the Shear-Mix index and the section-shape code (---, O--,
//                                 --O, O-O, -O-), then the rest of the wall's input line (its
//                                 title) through its line end
//     "   0.000       0.000\n"    the origin
//     4 x "%8.3f  %10.3f\n"       the cracking, yielding, ultimate and failure points: displacement
//                                 in mm, shear in kN of one wall (num like walls carry num times
//                                 it); a wall without a yield point repeats its ultimate point
//     "Failmode: %c\n\n"
// It is read as scanf's formats read it: any run of white space between the items, `num` taken as a
// number, the name text the rest of the member line after the Shear-Mix index exactly as it stands
// (it begins with the section-shape code). A read that fails stops with
// "\nNAME:LINE: member M: expected WHAT, found ..." (common::TextReader).
#pragma once

#include <string>
#include <string_view>

#include "common/reader.h"
#include "formats/member_curve.h"

namespace formats {

// One RC wall as its member curve file holds it. A read that stops part-way leaves what came
// before the stop (the name text, the first `points` points, the mode line), so that a caller can
// show how far the member was read.
struct WallCurve {
  float num = 0;          // the number of like walls the line stands for
  char Shear_Mix = 0;     // Shear-Mix index
  std::string name;       // the rest of the member line after num:Shear-Mix:, as read
  float D[5] = {};        // displacements of points 1..4, mm; [0] is the origin
  float Q[5] = {};        // shears of points 1..4 for one wall, kN, as in the file
  char Failmode = 0;      // s shear, f flexure
  bool has_name = false;  // the member line was read
  int points = 0;         // points read, 0..4
  bool has_mode = false;  // the mode line was read
};

// Reads an RC-wall member curve file member by member, from an open file.
class WallCurveReader {
 public:
  explicit WallCurveReader(common::TextReader& in) : in_(in) {}

  // The header: the member-kind character must be W or w, else the read stops with
  // "\nMember Type ERROR!! <NAME>" (checked before the count is read); returns the member count.
  int read_header(const CountCheck& check = {});
  // The character after the header's colon, once the header is read.
  char hcode() const { return hcode_; }
  // Wall m (from 1): its member line through the white space after its mode line.
  void read_member(int m, WallCurve& w);

 private:
  common::TextReader& in_;
  char hcode_ = 0;
};

// Writing, in file order (wallqd). The header as the input gives it, written before its kind is
// checked: "%c %d:%c\n\n".
void write_wall_header(common::OutputFile& f, char kind, int count, char hcode);
// One wall: the member line (num, the Shear-Mix index, the section-shape code and a blank, then
// the title with its line end), the origin, the four points given in cm and kgf
// (write_curve_point, `what` naming each in messages) and the mode line.
void write_wall_member(common::OutputFile& f, int num, char Shear_Mix, const std::string& shape,
                       std::string_view title, const float (&D_cm)[4], const float (&Q_kgf)[4],
                       const std::string (&what)[4], char Failmode);

}  // namespace formats

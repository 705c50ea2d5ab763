// What the member curve files of the member programs (NAME.cin of colqd, NAME.win of wallqd,
// NAME.bin of brickqd) have in common, for their readers and writers:
//   "%c %d:"                      the header's member-kind character and member count
//   "%d:%c:"                      the lead of each member line: num and its first code character
//   "   0.000       0.000\n"      the origin line of each member
//   N x "%8.3f  %10.3f\n"         its points: displacement in mm, shear in kN of one member
// and the literals of a mode line ("Failmode: "). Each file's own reader and writer
// (column_curve.h, wall_curve.h, brick_curve.h) take the rest: what follows the header's colon,
// the member line, the number of points and the mode line.
#pragma once

#include <functional>
#include <string>

#include "common/files.h"
#include "common/reader.h"

namespace formats {

// Called with the member count as soon as it is read, before anything after it: a reader with a
// fixed capacity refuses a count beyond it there (it throws).
using CountCheck = std::function<void(int count)>;

// The header up to its colon: the member-kind character must be `kind` (an upper-case letter) or
// its lower case, else the read stops with "\nMember Type ERROR!! <NAME>" (checked before the count
// is read); then the count, the colon and `check`. Returns the count; what follows the colon is
// the caller's.
int read_curve_header(common::TextReader& in, char kind, const CountCheck& check);

// The lead of member m's line: num, its colon, the member's first code character (`code` names it
// in messages: "SMindex") and the colon after it. What is read from here on is "member M" in
// messages.
struct MemberLead {
  float num = 0;
  char code = 0;
};
MemberLead read_member_lead(common::TextReader& in, int m, const std::string& code);

// The origin line and the `count` point lines after it (at most 4), each followed by any run of
// white space, into D[1..count] and Q[1..count] as written. `points` counts the points read whole,
// so that a read that stops part-way leaves those before it.
void read_curve_points(common::TextReader& in, int count, float D[], float Q[], int& points);

// The origin line of a member curve.
inline void write_curve_origin(common::OutputFile& f) { f.write("   0.000       0.000\n"); }

// One point line, "%8.3f  %10.3f\n": the displacement in mm (D cm x 10) and the shear in kN
// (Q kgf x 9.8 x 0.001, multiplied in that order in double). `what` names the member and the point
// for the message when a value is not finite.
void write_curve_point(common::OutputFile& f, float D_cm, float Q_kgf, const std::string& what);

// A literal of a read format: a blank or a line end skips any run of white space, every other
// character must come next (`what` names it when it does not).
void scan_literal(common::TextReader& in, const char* literal, const char* what);

}  // namespace formats

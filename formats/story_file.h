// The story curve file NAME.sum: its writer (storysum) and its reader, for the programs that use
// story curves (the building program, the plots, the report). The file, line by line:
//   "%d:                   Fail Mode    Failed Member\n"
//                   the count line: the number of displacement steps plus the number of member
//                   pairs failed at exactly the same displacement
//   "    0.000       0.000       -        -----\n"
//                   the origin
//   " %8.3f  %10.3f       -        -----\n"
//                   a step in which no member fails: the story displacement (mm) and shear (kN)
//   " %8.3f  %10.3f       %c        %s"
//                   one line per member that fails in the step, all with the step's displacement
//                   and shear: the failure mode (a column's or RC wall's mode character, s for a
//                   brick wall) and the member's name text, which brings its own line end; a
//                   brick wall's line ends with one more, so an empty line follows it. A
//                   secondary member's shear failure (mode s) is marked x instead (see
//                   failure_mark): the building's calculation lists it and goes on.
// While the numbers fit their fields the displacement stands in columns 2-9, the shear in 12-21,
// the mark in 29 and the member text from 38. The count is not the number of point lines: a step
// with f failures has f lines, and the final step (zero shear) lies beyond the count.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/folder.h"
#include "common/reader.h"

namespace formats {

// The mark of a secondary member's shear failure: the building's calculation, which ends at the
// first shear failure (s) of any floor, lists this one and goes on.
constexpr char kSecondaryMark = 'x';

// The mark a failure line carries: the member's failure mode, or kSecondaryMark for a shear failure
// (s) of a secondary member. A flexural failure (f, m) keeps its mode, as it never ends the
// calculation.
inline char failure_mark(char mode, bool secondary) {
  return secondary && mode == 's' ? kSecondaryMark : mode;
}

// Writing, in file order.
void write_count_line(common::OutputFile& f, std::int64_t count);
void write_origin_line(common::OutputFile& f);
void write_step_line(common::OutputFile& f, float delta, float Qsum);
// A column or RC wall failed in the step: its failure mode and its name text (with its line end).
void write_failure_line(common::OutputFile& f, float delta, float Qsum, char mode,
                        const std::string& name);
// A brick wall failed in the step: mode s (kSecondaryMark for a secondary one), its name text and
// one more line end.
void write_brick_wall_failure_line(common::OutputFile& f, float delta, float Qsum,
                                   const std::string& name, bool secondary = false);

// One point line as read: the two numbers, then the rest of the line (mark and member columns).
struct StoryLine {
  float disp = 0;    // story displacement, mm
  float Q = 0;       // story shear, kN
  std::string rest;  // everything after the shear, through the line end, as read
  int line = 0;      // where `rest` stands in the file
};

// Reads a story curve file line by line, from an open file, as scanf's " %f %f" and fgets read
// it: white space before each number is free (the empty lines after brick-wall failures go with
// it), the rest of the line is taken whole. A read that fails stops with
// "\nNAME:LINE: point P: expected WHAT, found ..." (P counted from the origin line as 1) or
// "\nNAME:LINE: count line: ...".
class StoryFileReader {
 public:
  explicit StoryFileReader(common::TextReader& in) : in_(in) {}

  // The count line's number and its colon; the rest of the count line is taken by the first
  // read_point (so that a caller can judge the count first).
  int read_count();
  // The next point line into `p`; false when only white space is left.
  bool read_point(StoryLine& p);

 private:
  common::TextReader& in_;
  bool count_line_read_ = false;
  int points_ = 0;
};

// The story curve as the building's calculation takes it.

// One point line: " %8.3f  %10.3f       M        TEXT", M the failure mark in the eighth character
// after the shear field and TEXT from the sixteenth.
struct StoryPoint {
  float disp = 0;             // story displacement, mm
  float Q = 0;                // story shear, kN
  char fail_mode = '-';       // '-' none, 's' shear failure, other marks reported only
  std::string failed_member;  // a blank, the member text ("-----" or its name), the line end
};

// Reads the first n points of a story curve file (formats::StoryFileReader), n the number of its
// count line; what follows them is not read. A file with fewer point lines than its count gives
// the points it holds when its last point is of zero shear (the final step, as storysum writes
// every curve), and stops as cut short when it is not. Stops when a curve has fewer than two
// points, a point line lacks its mark and member columns, or a number is malformed. With `lines`,
// every point line of the file is kept there (those after the n used as well; none when the file
// cannot be read to its end), their mark and member columns only where they list a failure (empty
// otherwise), and the count in `count`.
std::vector<StoryPoint> read_story_curve(common::TextReader& in,
                                         std::vector<StoryLine>* lines = nullptr,
                                         int* count = nullptr);

// A story curve handed over in memory from storysum to the building's calculation, in place of
// its file: the lines the writers above would write, kept as their values. curve() gives the
// points read_story_curve would read from that file, the numbers formatted as the file holds them
// and converted as the reader converts them; write() writes the file itself, the same bytes.
class StoryCurveRecord {
 public:
  void count_line(std::int64_t count) { count_ = count; }
  void step_line(float delta, float Qsum) { lines_.push_back({delta, Qsum, '-', 0, {}}); }
  void failure_line(float delta, float Qsum, char mode, const std::string& name) {
    lines_.push_back({delta, Qsum, mode, 1, name});
  }
  void brick_wall_failure_line(float delta, float Qsum, const std::string& name, bool secondary) {
    lines_.push_back({delta, Qsum, failure_mark('s', secondary), 2, name});
  }
  // The curve as read from the file; nothing when reading the file takes more than its plain
  // lines (a stop, a member text without its own single line end, a carriage return or text
  // beyond ASCII): then the file is to be written and read.
  std::optional<std::vector<StoryPoint>> curve() const;
  void write(common::OutputFile& f) const;

 private:
  struct Line {
    float delta = 0, Qsum = 0;
    char mark = '-';
    int kind = 0;  // 0 a step, 1 a column's or RC wall's failure, 2 a brick wall's failure
    std::string name;
  };
  std::int64_t count_ = 0;
  std::vector<Line> lines_;
};

// The story curves storysum handed over, by the name of the file each stands for.
struct StoryCurveHandOver {
  std::map<std::string, StoryCurveRecord> curves;
  // Writes every curve handed over as its file in `folder`, once.
  void write_files(common::Folder& folder);
  bool written = false;
};

}  // namespace formats

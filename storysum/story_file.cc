/*
 * Writes and reads the text of a story curve: a count line, the origin, then lines of
 * displacement, shear, mark and member. The writers keep no state and leave the order of the lines
 * to their caller. The reader takes the count first, then one point per call.
 */
#include "storysum/story_file.h"

#include "common/number_format.h"

namespace storysum {

void write_count_line(common::OutputFile& f, std::int64_t count) {
  f.print("%lld:                   Fail Mode    Failed Member\n", static_cast<long long>(count));
}

void write_origin_line(common::OutputFile& f) {
  f.write("    0.000       0.000       -        -----\n");
}

namespace {

// " %8.3f  %10.3f" of a step: delta and Qsum, formatted without printf (the same bytes).
void append_step(std::string& line, float delta, float Qsum) {
  line += ' ';
  common::append_f(line, delta, 8, 3);
  line += "  ";
  common::append_f(line, Qsum, 10, 3);
}

}  // namespace

void write_step_line(common::OutputFile& f, float delta, float Qsum) {
  std::string line;
  // A line is 43 characters unless a number outgrows its field, so appending normally needs no
  // further allocation.
  line.reserve(48);
  append_step(line, delta, Qsum);
  line += "       -        -----\n";
  f.write(line);
}

void write_failure_line(common::OutputFile& f, float delta, float Qsum, char mode,
                        const std::string& name) {
  // No line end is printed here, unlike for brick walls below: name has to bring its own.
  f.print(" %8.3f  %10.3f       %c        %s", double(delta), double(Qsum), mode, name.c_str());
}

void write_brick_wall_failure_line(common::OutputFile& f, float delta, float Qsum,
                                   const std::string& name, bool secondary) {
  f.print(" %8.3f  %10.3f       %c        %s\n", double(delta), double(Qsum),
          failure_mark('s', secondary), name.c_str());
}

int StoryFileReader::read_count() {
  in_.set_context("count line");
  int n = in_.read_int("the point count");
  in_.expect(':', "':' after the point count");
  return n;
}

bool StoryFileReader::read_point(StoryLine& p) {
  // read_count stops after the colon, so the first call drops the remainder of that line.
  if (!count_line_read_) {
    in_.read_line("the rest of the count line");
    count_line_read_ = true;
  }
  // The end of the input ends the curve; the announced count is not consulted.
  if (in_.at_end()) return false;
  in_.set_context("point " + std::to_string(++points_));
  p.disp = in_.read_float("the displacement");
  p.Q = in_.read_float("the shear");
  p.line = in_.line();
  p.rest = in_.read_line("the mark and member columns");
  return true;
}

}  // namespace storysum

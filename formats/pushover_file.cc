/*
 * Writes and reads a building file that carries its pushover curve, and tells it apart from the
 * kind that names story curve files. Both directions go through the same sections in the same
 * order: floors, damping, separator, curve. A change to the layout must therefore be made in the
 * writer and the reader together.
 */
#include "formats/pushover_file.h"

#include <cstdlib>

#include "common/stop.h"
#include "formats/building_file.h"

namespace formats {

// Consumes the two fields it looks at, so read_pushover_file needs a reader that is back at the
// start.
bool holds_pushover_curve(common::TextReader& in) {
  in.read_int("the number of floors");
  const std::string first = in.read_word("the story curve file name");
  char* end = nullptr;
  std::strtod(first.c_str(), &end);
  // The whole word must convert: "12.5" does, while "1F.txt" stops at the 'F' and counts as a
  // name.
  return end != first.c_str() && *end == '\0';
}

void write_pushover_file(common::OutputFile& f, const PushoverInput& p) {
  f.print("%zu\n", p.m.size());
  // H is indexed by the positions of m, so it must hold at least as many values.
  for (size_t i = 0; i < p.m.size(); ++i) f.print(" %.9g %.9g\n", double(p.m[i]), double(p.H[i]));
  write_damping_lines(f, p.damping);
  f.print("--\n%zu:\n", p.curve.size());
  for (const capspec::CapacityPoint& point : p.curve)
    f.print(" %.9g %.9g\n", double(point.disp), double(point.Q));
}

PushoverInput read_pushover_file(common::TextReader& in, const std::function<void(int)>& on_num) {
  PushoverInput p;
  const int N = read_floor_count(in);
  in.skip_ws();
  // the tables grow as their lines are read: a count far beyond the file stops at its end
  for (int i = 0; i < N; ++i) {
    in.set_context(common::format("floor %d", i + 1));
    p.m.push_back(in.read_float("the floor mass"));
    p.H.push_back(in.read_float("the shape value"));
    // Taken before the white space is skipped, which could move the reader on to the next floor's
    // line.
    p.line.push_back(in.line());
    in.skip_ws();
  }
  p.damping = capspec::read_damping_input(in);
  in.set_context("curve");
  in.expect('-', "the separator \"--\"");
  in.expect('-', "the separator \"--\"");
  in.skip_ws();
  const int num = in.read_int("the number of curve points");
  in.expect(':', "':' after the number of curve points");
  // Called before the check below, so it is also told a count under 2.
  if (on_num) on_num(num);
  if (num < 2) in.fail("a curve of 2 points or more", common::format("%d", num));
  in.skip_ws();
  for (int j = 0; j < num; ++j) {
    in.set_context(common::format("curve point %d", j + 1));
    capspec::CapacityPoint point;
    point.disp = in.read_float("the roof displacement");
    point.Q = in.read_float("the base shear");
    in.skip_ws();
    p.curve.push_back(point);
  }
  return p;
}

}  // namespace formats

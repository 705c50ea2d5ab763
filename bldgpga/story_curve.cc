#include "bldgpga/story_curve.h"

#include "common/stop.h"

namespace bldgpga {

namespace {

std::string shown_rest(const std::string& R) {
  std::string s = R;
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s.empty() ? "the line end" : "'" + s + "'";
}

}  // namespace

std::vector<StoryPoint> read_story_curve(common::TextReader& in) {
  in.set_context("count line");
  const int n = in.read_int("the point count");
  in.expect(':', "':' after the point count");
  if (n < 2) in.fail("a point count of 2 or more", common::format("%d", n));
  in.read_line("the rest of the count line");

  std::vector<StoryPoint> curve;
  for (int p = 1; p <= n; ++p) {
    if (in.at_end()) break;  // fewer point lines than the count: use those there are
    in.set_context(common::format("point %d", p));
    StoryPoint pt;
    pt.disp = in.read_float("the displacement");
    pt.Q = in.read_float("the shear");
    const int line = in.line();
    const std::string R = in.read_line("the mark and member columns");
    if (R.size() < 16)
      common::stop(
          "\n%s:%d: point %d: expected the mark and member columns after the shear, found %s",
          in.name().c_str(), line, p, shown_rest(R).c_str());
    pt.fail_mode = R[7];
    pt.failed_member = R.substr(15);
    curve.push_back(pt);
  }
  if (curve.size() < 2)
    common::stop("\n%s:%d: expected a story curve of 2 points or more, found %zu",
                 in.name().c_str(), in.line(), curve.size());
  return curve;
}

void fill_trailing_zero_shear(std::vector<StoryPoint>& curve) {
  std::size_t first = curve.size();
  while (first > 1 && curve[first - 1].Q == 0) --first;
  for (std::size_t i = first; i < curve.size(); ++i) curve[i].Q = curve[i - 1].Q;
}

}  // namespace bldgpga

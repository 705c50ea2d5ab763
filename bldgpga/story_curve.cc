#include "bldgpga/story_curve.h"

#include <algorithm>

#include "common/stop.h"
#include "storysum/story_file.h"

namespace bldgpga {

namespace {

std::string shown_rest(const std::string& R) {
  std::string s = R;
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s.empty() ? "the line end" : "'" + s + "'";
}

}  // namespace

namespace {

// A point line kept for the figures: its mark and member columns only where it lists a failure.
void keep(const storysum::StoryLine& line, std::vector<storysum::StoryLine>& lines) {
  storysum::StoryLine& kept = lines.emplace_back();
  kept.disp = line.disp;
  kept.Q = line.Q;
  kept.line = line.line;
  size_t mark = line.rest.find_first_not_of(" \t\r\n");
  if (mark != std::string::npos && line.rest[mark] != '-') kept.rest = line.rest;
}

}  // namespace

std::vector<StoryPoint> read_story_curve(common::TextReader& in,
                                         std::vector<storysum::StoryLine>* lines, int* count) {
  storysum::StoryFileReader file(in);
  const int n = file.read_count();
  if (count != nullptr) *count = n;
  if (n < 2) in.fail("a point count of 2 or more", common::format("%d", n));

  std::vector<StoryPoint> curve;
  if (lines != nullptr && n > 0) lines->reserve(size_t(std::min(n, 1 << 20)));
  storysum::StoryLine line;
  for (int p = 1; p <= n; ++p) {
    if (!file.read_point(line)) {
      // Fewer point lines than the count: storysum's count also counts the pairs of members that
      // fail at the same displacement, so a whole curve may hold fewer lines; but a whole curve
      // always ends with its final step of zero shear. One that does not is cut short.
      if (curve.empty() || curve.back().Q != 0)
        common::stop_report(
            "\n%s:%d: expected point %d of the %d the count line gives, found end of file (the "
            "story curve is cut short: it does not end at zero shear)",
            in.name().c_str(), in.line(), p, n);
      break;
    }
    const std::string& R = line.rest;
    if (R.size() < 16)
      common::stop_report(
          "\n%s:%d: point %d: expected the mark and member columns after the shear, found %s",
          in.name().c_str(), line.line, p, shown_rest(R).c_str());
    curve.push_back(StoryPoint{line.disp, line.Q, R[7], R.substr(15)});
    if (lines != nullptr) keep(line, *lines);
  }
  if (lines != nullptr) {
    // the point lines after those used, as the file holds them; a file that cannot be read past
    // them keeps none (the figures then read it themselves and say why)
    try {
      while (file.read_point(line)) keep(line, *lines);
    } catch (const std::exception&) {
      lines->clear();
    }
  }
  if (curve.size() < 2)
    common::stop_report("\n%s:%d: expected a story curve of 2 points or more, found %zu",
                        in.name().c_str(), in.line(), curve.size());
  return curve;
}

void fill_trailing_zero_shear(std::vector<StoryPoint>& curve) {
  std::size_t first = curve.size();
  while (first > 1 && curve[first - 1].Q == 0) --first;
  for (std::size_t i = first; i < curve.size(); ++i) curve[i].Q = curve[i - 1].Q;
}

}  // namespace bldgpga

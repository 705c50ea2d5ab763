#include "rcplot/figure_parts.h"

#include <algorithm>
#include <cmath>

#include "common/stop.h"
#include "rcplot/figures.h"
#include "rcplot/result_curve.h"

namespace rcplot {

const char* const kPalette[10] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                  "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};

ModeMark mode_mark(char mode) {
  switch (mode) {
    case 's':
      return {kVermillion, MarkShape::dot};
    case 'f':
      return {kBluishGreen, MarkShape::triangle};
    case 'm':
      return {kReddishPurple, MarkShape::square};
    default:
      return {kOrange, MarkShape::triangle_down};
  }
}

namespace {

// Which of two modes at one point the mark shows: the one that ends a member soonest.
int rank(char mode) { return mode == 's' ? 3 : mode == 'm' ? 2 : mode == 'f' ? 1 : 0; }

// The first number of a mark's text ("12" of "12-25").
std::string first_number(const std::string& t) { return t.substr(0, t.find('-')); }
std::string last_number(const std::string& t) {
  size_t dash = t.find('-');
  return dash == std::string::npos ? t : t.substr(dash + 1);
}

// Marks from `from` on that lie close to the one labelled before them (within about 2.5 % of the
// plot's width and 4 % of its height, from the ranges of its lines) give their numbers to that
// label, which then reads "first-last": numbers that would print over each other stay readable,
// and every failure's number is still on the curve, at the first of its run of marks.
void label_runs(Chart& c, size_t from) {
  double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
  for (const ChartLine& l : c.lines)
    for (const ChartPoint& p : l.points) {
      x_lo = std::min(x_lo, p.x);
      x_hi = std::max(x_hi, p.x);
      y_lo = std::min(y_lo, p.y);
      y_hi = std::max(y_hi, p.y);
    }
  const double dx = (x_hi > x_lo ? x_hi - x_lo : 1) * 0.025;
  const double dy = (y_hi > y_lo ? y_hi - y_lo : 1) * 0.04;
  ChartMark* anchor = nullptr;
  for (size_t i = from; i < c.marks.size(); ++i) {
    ChartMark& m = c.marks[i];
    if (anchor != nullptr && std::fabs(m.at.x - anchor->at.x) < dx &&
        std::fabs(m.at.y - anchor->at.y) < dy) {
      anchor->text = first_number(anchor->text) + "-" + last_number(m.text);
      m.text.clear();
    } else {
      anchor = &m;
    }
  }
}

}  // namespace

void add_failures(const std::vector<FailureEvent>& events,
                  const std::function<ChartPoint(size_t)>& xy, size_t listed, Chart& c) {
  if (events.empty()) return;
  const size_t first_mark = c.marks.size();
  std::string modes;  // in order of first appearance
  std::vector<std::string> lines;
  char shown_mode = 0;
  for (size_t k = 0; k < events.size(); ++k) {
    const FailureEvent& e = events[k];
    ChartPoint at = xy(e.point);
    bool same_point = k > 0 && events[k - 1].point == e.point;
    if (same_point) {
      std::string& t = c.marks.back().text;
      t = t.substr(0, t.find('-')) + common::format("-%zu", k + 1);
    } else {
      shown_mode = e.mode;
      c.marks.push_back({at, common::format("%zu", k + 1), "", MarkShape::dot});
    }
    if (rank(e.mode) >= rank(shown_mode)) shown_mode = e.mode;
    ModeMark m = mode_mark(shown_mode);
    c.marks.back().colour = m.colour;
    c.marks.back().shape = m.shape;
    if (modes.find(e.mode) == std::string::npos) modes += e.mode;
    if (k < listed)
      lines.push_back(common::format("%zu  %s: %s at %.3f mm", k + 1,
                                     e.member.empty() ? "(no name)" : e.member.c_str(),
                                     mode_words(e.mode).c_str(), at.x));
  }
  label_runs(c, first_mark);
  std::sort(modes.begin(), modes.end(), [](char a, char b) { return rank(a) > rank(b); });
  for (char mode : modes) {
    ModeMark m = mode_mark(mode);
    c.mark_legend.push_back({mode_words(mode), m.colour, m.shape});
  }
  c.notes.push_back(common::format("%zu failure%s, numbered in order on the curve%s", events.size(),
                                   events.size() == 1 ? "" : "s", listed > 0 ? ":" : ""));
  for (std::string& l : lines) c.notes.push_back(std::move(l));
  if (listed > 0 && events.size() > listed)
    c.notes.push_back(common::format("\xe2\x80\xa6 and %zu more", events.size() - listed));
}

bool dots_for(size_t points) { return points <= 80; }

void add_result_curve(const ResultFile& result, ChartPoint (*xy)(const ResultRow&),
                      const std::string& title, Chart& c) {
  bool curve_named = false, drop_named = false;
  for (const Stretch& s : stretches(failure_drops(result))) {
    ChartLine l;
    for (size_t i = s.from; i <= s.to; ++i) l.points.push_back(xy(result.rows[i]));
    l.colour = kCurveBlue;
    l.width = s.flag ? 2 : 2.5;
    l.dash = s.flag ? Dash::dashed : Dash::solid;
    l.dots = !s.flag && dots_for(result.rows.size());
    bool& named = s.flag ? drop_named : curve_named;
    if (!named)
      l.label = s.flag ? "after a failure: the strength drops, the curve runs back to the "
                         "failure point (dashed)"
                       : title;
    named = true;
    c.lines.push_back(std::move(l));
  }
}

std::string closing_line(const ResultFile& result) {
  if (result.closing.empty())
    return common::format("%zu points, no closing message", result.rows.size());
  std::string s = result.closing;
  const std::string odd = "Caculation";
  if (s.rfind(odd, 0) == 0) s.replace(0, odd.size(), "Calculation");
  return s;
}

}  // namespace rcplot

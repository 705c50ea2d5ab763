#include "rcplot/figures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/stop.h"
#include "formats/story_file.h"
#include "rcplot/figure_parts.h"

namespace rcplot {
namespace {

std::string column_position_words(char position) {
  if (position == 'E') return ", at the end";
  if (position == 'M') return ", at mid-height";
  return position == 0 ? "" : common::format(", position %c", position);
}

std::string kind_words(MemberKind kind) {
  switch (kind) {
    case MemberKind::column:
      return "RC columns";
    case MemberKind::rc_wall:
      return "RC walls";
    case MemberKind::brick_wall:
      return "brick walls";
  }
  return "";
}

// Members whose curves coincide (the same points, failure mode and position) are drawn once, so
// that no curve hides another; each group lists its members in file order.
std::vector<std::vector<size_t>> identical_groups(const MemberCurves& curves) {
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < curves.members.size(); ++i) {
    const Member& m = curves.members[i];
    auto same = [&](const std::vector<size_t>& g) {
      const Member& o = curves.members[g.front()];
      if (o.Failmode != m.Failmode || o.Fail_position != m.Fail_position) return false;
      if (o.points.size() != m.points.size()) return false;
      for (size_t k = 0; k < m.points.size(); ++k)
        if (o.points[k].D != m.points[k].D || o.points[k].Q != m.points[k].Q) return false;
      return true;
    };
    auto g = std::find_if(groups.begin(), groups.end(), same);
    if (g == groups.end())
      groups.push_back({i});
    else
      g->push_back(i);
  }
  return groups;
}

// The key entry of a group: its members' names (with their counts) and the failure mode.
std::string group_title(const MemberCurves& curves, const std::vector<size_t>& group) {
  std::string names;
  for (size_t k = 0; k < group.size(); ++k) {
    const Member& m = curves.members[group[k]];
    std::string name = m.title.empty() ? m.fields : m.title;
    if (m.num != 1) name += common::format(" (x%g)", double(m.num));
    names += (k == 0 ? "" : k + 1 == group.size() ? " and " : "; ") + name;
  }
  const Member& m = curves.members[group.front()];
  std::string mode = mode_words(m.Failmode);
  if (curves.kind == MemberKind::column) mode += column_position_words(m.Fail_position);
  std::string title = names + ": " + mode;
  if (group.size() > 1)
    title = common::format("\xc3\x97%zu identical curves: ", group.size()) + title;
  return title;
}

}  // namespace

std::string mode_words(char mode) {
  switch (mode) {
    case 's':
      return "shear failure (s)";
    case 'f':
      return "flexural failure (f)";
    case 'm':
      return "flexure, then shear failure (m)";
    case formats::kSecondaryMark:
      return "shear failure of a secondary member, passed over (x)";
    default:
      return common::format("failure mark %c", mode);
  }
}

Figure member_figure(const MemberCurves& curves, const std::string& source,
                     const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  size_t n = curves.members.size();
  f.title = {common::format("Member skeleton curves: %s (%s, %zu member%s)", source.c_str(),
                            kind_words(curves.kind).c_str(), n, n == 1 ? "" : "s"),
             "shear of one member against its displacement; the circle marks the failure point"};
  f.xlabel = "Lateral displacement (mm)";
  f.ylabel = "Lateral shear (kN)";
  double min_D = 0, min_Q = 0;
  std::vector<std::vector<size_t>> groups = identical_groups(curves);
  for (size_t i = 0; i < groups.size(); ++i) {
    const Member& m = curves.members[groups[i].front()];
    std::vector<std::vector<double>> rows;
    for (const Point& p : m.points) {
      rows.push_back({p.D, p.Q});
      min_D = std::min(min_D, double(p.D));
      min_Q = std::min(min_Q, double(p.Q));
    }
    std::string block = common::format("member%zu", i + 1);
    f.data += datablock(block, rows);
    std::string style = curve_style(i);
    size_t last = m.points.size() - 1;
    f.plots.push_back(common::format("$%s using 1:2 with linespoints lw 2 pt 7 ps 0.6 %s title %s",
                                     block.c_str(), style.c_str(),
                                     quoted(group_title(curves, groups[i])).c_str()));
    f.plots.push_back(
        common::format("$%s every ::%zu::%zu using 1:2 with points pt 6 ps 2.2 lw 2 %s notitle",
                       block.c_str(), last, last, style.c_str()));
    const Point& fp = m.points[last];
    f.settings += common::format(
        "set label %zu %s at %.6g,%.6g offset char 0.9,0.9 font ',10' tc rgb '%s'\n", i + 1,
        quoted(std::string(1, m.Failmode)).c_str(), double(fp.D), double(fp.Q), kPalette[i % 10]);
  }
  if (n == 0) {
    f.plots = {"NaN notitle"};
    f.settings += "set label 1 'the file lists no members' at graph 0.5,0.5 center font ',14'\n";
    f.settings += "set xrange [0:10]\nset yrange [0:100]\n";
  } else {
    f.settings +=
        "set xrange " + range_from_zero(min_D) + "\nset yrange " + range_from_zero(min_Q) + "\n";
  }
  f.settings += "set offsets 0, graph 0.06, graph 0.08, 0\n";
  key_below(f, groups.size());
  return f;
}

Figure story_figure(const StoryCurve& story, const std::string& source, const std::string& stem) {
  Figure f;
  f.stem = stem;
  f.source = source;
  f.title = {
      "Story curve: " + source,
      common::format("story shear against story displacement; %zu failure%s, numbered in order",
                     story.events.size(), story.events.size() == 1 ? "" : "s")};
  f.xlabel = "Story displacement (mm)";
  f.ylabel = "Story shear (kN)";
  std::vector<std::vector<double>> rows;
  double min_D = 0, min_Q = 0;
  for (const Point& p : story.points) {
    rows.push_back({p.D, p.Q});
    min_D = std::min(min_D, double(p.D));
    min_Q = std::min(min_Q, double(p.Q));
  }
  f.data = datablock("story", rows);
  f.plots = {"$story using 1:2 with lines lw 2 lc rgb '#1f4e9c' title 'story curve'"};
  add_failure_events(
      story.events,
      [&](size_t i) {
        return std::make_pair(double(story.points[i].D), double(story.points[i].Q));
      },
      f);
  f.settings +=
      "set xrange " + range_from_zero(min_D) + "\nset yrange " + range_from_zero(min_Q) + "\n";
  f.settings += "set offsets 0, graph 0.04, graph 0.1, 0\n";
  key_below(f, story.events.size() + 1);
  return f;
}

}  // namespace rcplot

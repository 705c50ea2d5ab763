/*
 * Builds the charts of member curves and of a story curve from the records that the readers
 * return. A member chart first gathers members with coinciding curves, then gives each group one
 * line, one failure mark and one key entry. A story chart splits its curve at the displacement the
 * roof curve reached and leaves numbering the failures to add_failures. Nothing is drawn here:
 * both functions only fill a Chart, and their wording of failure modes comes from mode_words.
 */
#include "rcplot/figures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/stop.h"
#include "formats/story_file.h"
#include "rcplot/figure_parts.h"
#include "rcplot/measures.h"

namespace rcplot {
namespace {

std::string column_position_words(char position) {
  if (position == 'E') return ", at the end";
  if (position == 'M') return ", at mid-height";
  // Position 0 means that none was recorded and adds nothing; an unknown letter is shown as it
  // stands.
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
  // Reached only by a value outside the enumerators; it gives the function a return on every path.
  return "";
}

// Members whose curves coincide (the same points, failure mode and position) are drawn once, so
// that no curve hides another; each group lists its members in file order.
std::vector<std::vector<size_t>> identical_groups(const MemberCurves& curves) {
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < curves.members.size(); ++i) {
    const Member& m = curves.members[i];
    auto same = [&](const std::vector<size_t>& g) {
      // Comparing with the first member is enough, since every member of a group equals it
      // exactly. Name, fields and count are not compared; the key entry shows them instead.
      const Member& o = curves.members[g.front()];
      if (o.Failmode != m.Failmode || o.Fail_position != m.Fail_position) return false;
      // Must come before the loop, which indexes both point lists by the length of one.
      if (o.points.size() != m.points.size()) return false;
      for (size_t k = 0; k < m.points.size(); ++k)
        if (o.points[k].D != m.points[k].D || o.points[k].Q != m.points[k].Q) return false;
      return true;
    };
    // A new group goes to the end, so groups stand in the order of their first members, and that
    // order decides their colours.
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
    // Three names read "A; B and C", two read "A and B".
    names += (k == 0 ? "" : k + 1 == group.size() ? " and " : "; ") + name;
  }
  // Any member would do here, because a group shares its mode and position.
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
    // The constant must differ from the letters above, or the switch will not compile.
    case formats::kSecondaryMark:
      return "shear failure of a secondary member, passed over (x)";
    default:
      return common::format("failure mark %c", mode);
  }
}

Chart member_chart(const MemberCurves& curves, const std::string& source) {
  Chart c;
  size_t n = curves.members.size();
  c.title = common::format("Member skeleton curves: %s (%s, %zu member%s)", source.c_str(),
                           kind_words(curves.kind).c_str(), n, n == 1 ? "" : "s");
  c.subtitle = "shear of one member against its displacement; the circle marks the failure point";
  c.x.title = "Lateral displacement (mm)";
  c.y.title = "Lateral shear (kN)";
  std::vector<std::vector<size_t>> groups = identical_groups(curves);
  for (size_t i = 0; i < groups.size(); ++i) {
    const Member& m = curves.members[groups[i].front()];
    ChartLine l;
    for (const Point& p : m.points) l.points.push_back({p.D, p.Q});
    l.label = group_title(curves, groups[i]);
    // Group index 12 takes colour 2 dashed. From index 20 on the solid lines return, so colour and
    // dash together tell 20 groups apart.
    l.colour = kPalette[i % 10];
    l.dash = (i / 10) % 2 == 0 ? Dash::solid : Dash::dashed;
    l.dots = true;
    // The last point is the failure point, so a member must have at least one point. The reference
    // is into the member and not into l, which is moved from on the next line.
    const Point& fp = m.points.back();
    c.lines.push_back(std::move(l));
    c.marks.push_back(
        {{fp.D, fp.Q}, std::string(1, m.Failmode), kPalette[i % 10], MarkShape::dot, false, true});
  }
  // With no lines to take a range from, the axes get fixed ends.
  if (n == 0) {
    c.notes.push_back("the file lists no members");
    c.x.max = 10;
    c.y.max = 100;
  }
  // Each group adds 20 to the height for its key entry; the limit of 8000 is reached at 364
  // groups.
  c.picture_height = std::min(8000, 720 + 20 * static_cast<int>(groups.size()));
  return c;
}

Chart story_chart(const StoryCurve& story, const std::string& source, const StoryContext& context) {
  Chart c;
  c.title = "Story curve: " + source + (context.floors.empty() ? "" : " (" + context.floors + ")");
  c.subtitle = !context.subtitle.empty()
                   ? context.subtitle
                   : common::format(
                         "story shear against story displacement; %zu failure%s, numbered in "
                         "order",
                         story.events.size(), story.events.size() == 1 ? "" : "s");
  c.x.title = "Story displacement (mm)";
  c.y.title = "Story shear (kN)";
  // Without a positive height there is no drift ratio, and the top axis stays unset. Its scale is
  // the ratio at 1 mm, in percent.
  if (context.height > 0)
    c.top = {common::format("Drift ratio (%%) = story displacement / story height %.3f m",
                            context.height),
             drift_ratio(1.0, context.height) * 100};
  // The curve up to the displacement that the roof curve used, the rest faint.
  ChartLine used, rest;
  used.label = "story curve: story shear against story displacement";
  used.colour = kCurveBlue;
  rest.colour = kFaint;
  rest.width = 1.5;
  for (const Point& p : story.points) {
    // A negative used_disp means no limit, and the whole curve is drawn as used.
    bool beyond = context.used_disp >= 0 && double(p.D) > context.used_disp;
    // With points at 0, 5 and 10 mm and a limit of 7, the used line holds 0 and 5 and the faint
    // one 5 and 10; without the repeated point a gap would show between them. A first point
    // already beyond the limit still goes to the used line, so that line is empty only for an
    // empty story.
    if (beyond && rest.points.empty() && !used.points.empty())
      rest.points.push_back(used.points.back());  // the faint part joins the curve
    (beyond && !used.points.empty() ? rest : used).points.push_back({p.D, p.Q});
  }
  c.lines.push_back(std::move(used));
  if (!rest.points.empty()) {
    rest.label = common::format(
        "beyond %.3f mm (faint): not reached by the roof curve, so not part of the result",
        context.used_disp);
    c.lines.push_back(std::move(rest));
  }
  // Has to follow the lines: add_failures judges which marks lie too close together from the
  // ranges of the lines already in the chart.
  add_failures(
      story.events,
      [&](size_t i) {
        // The index counts the points of the whole story curve, so failures beyond the used
        // displacement are marked too, on the faint part.
        return ChartPoint{story.points[i].D, story.points[i].Q};
      },
      context.failures_listed, c);
  return c;
}

}  // namespace rcplot

#include "rcplot/curves.h"

#include <cctype>
#include <cmath>
#include <functional>

#include "common/reader.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/brick_curve.h"
#include "formats/building_file.h"
#include "formats/column_curve.h"
#include "formats/pushover_file.h"
#include "formats/story_file.h"
#include "formats/wall_curve.h"

namespace rcplot {
namespace {

// A number to be drawn must be finite. `where` gives "FILE:LINE: CONTEXT" or "FILE: CONTEXT",
// asked for only when the number is not: most files hold thousands of numbers and no such one.
// The place of a value in messages, made only when a message is written.
using Where = std::function<std::string()>;

std::string text_of(const char* s) { return s; }
std::string text_of(const std::string& s) { return s; }
template <class F>
auto text_of(const F& f) -> decltype(std::string(f())) {
  return f();
}

template <class Where, class What>
void require_drawable(float v, const Where& where, const What& what) {
  if (!std::isfinite(v)) [[unlikely]]
    common::stop("\n%s: %s is not a finite number", text_of(where).c_str(), text_of(what).c_str());
}

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Splits the mark and member columns of a story curve line or result row (the text after the
// numbers): the first non-blank character is the mode mark, the rest is the member's name text.
// '-' (or nothing at all) is no failure.
void split_mark(const std::string& rest, char& mode, std::string& member) {
  size_t b = rest.find_first_not_of(" \t\r\n");
  mode = b == std::string::npos ? '-' : rest[b];
  // the member text only for a failure: most lines list none
  member = mode == '-' ? std::string() : label_text(std::string_view(rest).substr(b + 1));
}

// The points of a member curve record, from its origin; each one finite. `where` names the member.
template <size_t N>
std::vector<Point> curve_points(const float (&D)[N], const float (&Q)[N], const Where& where) {
  std::vector<Point> points;
  for (size_t i = 0; i < N; ++i) {
    auto point = [i] {
      return i == 0 ? std::string("the origin") : common::format("point %zu", i);
    };
    require_drawable(D[i], where, [&] { return "the displacement of " + point(); });
    require_drawable(Q[i], where, [&] { return "the shear of " + point(); });
    points.push_back({D[i], Q[i]});
  }
  return points;
}

// A member count as "%g" writes it ("2", "0.5"): a whole count below a million by its digits
// alone, which gives the same text without printf.
std::string count_text(float num) {
  double v = num;
  if (v == std::floor(v) && std::fabs(v) < 1e6 && !(v == 0 && std::signbit(v)))
    return std::to_string(static_cast<long>(v));
  return common::format("%g", v);
}

Member column_member(const formats::ColumnCurve& c, const Where& where) {
  Member m;
  m.num = c.num;
  m.fields = count_text(c.num) + ':' + c.SMindex + ':' + c.Section_type;
  m.title = label_text(c.name);
  m.points = curve_points(c.D, c.Q, where);
  m.Failmode = c.Failmode;
  m.Fail_position = c.Fail_position;
  return m;
}

// The name text of an RC wall begins with its section-shape code: a field of its own.
Member wall_member(const formats::WallCurve& w, const Where& where) {
  Member m;
  m.num = w.num;
  size_t b = 0;
  while (b < w.name.size() && blank(w.name[b])) ++b;
  size_t e = b;
  while (e < w.name.size() && !blank(w.name[e])) ++e;
  m.fields = count_text(w.num) + ':' + w.Shear_Mix + ':' + w.name.substr(b, e - b);
  m.title = label_text(w.name.substr(e));
  m.points = curve_points(w.D, w.Q, where);
  m.Failmode = w.Failmode;
  return m;
}

Member brick_wall_member(const formats::BrickWallCurve& b, const Where& where) {
  Member m;
  m.num = b.num;
  m.fields = count_text(b.num) + ':' + b.Laying_index + ':' + std::to_string(b.Confinement_index);
  m.title = label_text(b.name);
  m.points = curve_points(b.D, b.Q, where);
  m.Failmode = 's';
  return m;
}

// Reads every member of an open member curve file with `Reader`, its writer's reader, and turns
// each record into a Member with `member_of`.
template <class Reader, class Record>
void read_members(common::TextReader& in, Member (*member_of)(const Record&, const Where&),
                  MemberCurves& curves, const std::string& encoding) {
  Reader reader(in);
  int count = reader.read_header([&in](int n) {
    if (n < 0) in.fail("a member count of 0 or more", std::to_string(n));
  });
  for (int i = 1; i <= count; ++i) {
    // each member's name in messages: the line its member line stands on
    int line = in.line();
    auto where = [&in, line, i] {
      return common::format("%s:%d: member %d", in.name().c_str(), line, i);
    };
    Record r;
    reader.read_member(i, r);
    r.name = in_utf8(r.name, encoding);
    curves.members.push_back(member_of(r, where));
  }
}

}  // namespace

std::string in_utf8(const std::string& raw, const std::string& encoding) {
  return encoding.empty() ? raw : common::to_utf8(raw, encoding);
}

size_t utf8_length(const std::string& t, size_t i) {
  unsigned char c = t[i];
  if (c < 0x80) return 1;
  // A UTF-8 sequence: lead byte, then 1 to 3 continuation bytes.
  size_t len = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
  if (c >= 0xf5) len = 0;
  bool ok = len != 0 && i + len <= t.size();
  for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(t[i + k]) & 0xc0) == 0x80;
  if (ok && len == 3) {  // no overlong forms, no surrogates
    unsigned char c1 = t[i + 1];
    ok = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0);
  }
  if (ok && len == 4) {
    unsigned char c1 = t[i + 1];
    ok = !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90);
  }
  return ok ? len : 0;
}

std::string label_text(std::string_view raw) {
  std::string t = common::trimmed(raw), out;
  for (size_t i = 0; i < t.size();) {
    unsigned char c = t[i];
    size_t len = utf8_length(t, i);
    if (len == 0) {
      out += '?';
      ++i;
    } else if (len == 1) {
      out += (c < 0x20 || c == 0x7f) ? ' ' : static_cast<char>(c);
      ++i;
    } else {
      out.append(t, i, len);
      i += len;
    }
  }
  return out;
}

MemberCurves read_member_curves(const std::string& path, MemberKind kind,
                                const std::string& encoding) {
  common::TextReader in(path);
  MemberCurves curves;
  curves.kind = kind;
  switch (kind) {
    case MemberKind::column:
      read_members<formats::ColumnCurveReader>(in, column_member, curves, encoding);
      break;
    case MemberKind::rc_wall:
      read_members<formats::WallCurveReader>(in, wall_member, curves, encoding);
      break;
    case MemberKind::brick_wall:
      read_members<formats::BrickWallCurveReader>(in, brick_wall_member, curves, encoding);
      break;
  }
  return curves;
}

StoryCurve story_curve_of(const std::string& name, int count,
                          const std::vector<formats::StoryLine>& lines,
                          const std::string& encoding) {
  StoryCurve story;
  story.count = count;
  int n = 0;
  for (const formats::StoryLine& line : lines) {
    ++n;
    auto where = [&name, &line, n] {
      return common::format("%s:%d: point %d", name.c_str(), line.line, n);
    };
    require_drawable(line.disp, where, "the displacement");
    require_drawable(line.Q, where, "the shear");
    char mode;
    std::string member;
    split_mark(in_utf8(line.rest, encoding), mode, member);
    // Members failing in one step have one line each, all with the step's displacement and shear.
    Point p{line.disp, line.Q};
    bool same_step = !story.points.empty() && story.points.back().D == p.D &&
                     story.points.back().Q == p.Q && mode != '-';
    if (!same_step) story.points.push_back(p);
    if (mode != '-') story.events.push_back({story.points.size() - 1, mode, member});
  }
  return story;
}

StoryCurve read_story_for_plot(const std::string& path, const std::string& encoding) {
  common::TextReader in(path);
  formats::StoryFileReader reader(in);
  int count = reader.read_count();
  std::vector<formats::StoryLine> lines;
  for (formats::StoryLine line; reader.read_point(line);) lines.push_back(line);
  if (lines.empty()) in.fail("the point lines of the story curve", "end of file");
  return story_curve_of(in.name(), count, lines, encoding);
}

ResultFile read_result(const std::string& path, const std::string& encoding) {
  formats::ResultFile file = formats::read_result_file(path);
  ResultFile r;
  r.count = file.count;
  r.with_events = file.with_events;
  r.rows = std::move(file.rows);
  for (const formats::ResultEvent& e : file.events)
    r.events.push_back({e.row, e.mode, label_text(in_utf8(e.member, encoding))});
  r.Q_max = file.Q_max;
  r.SA_max = file.SA_max;
  r.PGA_max = file.PGA_max;
  r.T_max = file.T_max;
  r.damping_max = file.damping_max;
  if (file.stop_code) r.closing = formats::closing_reason(*file.stop_code);
  return r;
}

BuildingInput read_building_input(const std::string& path, bool story_files) {
  common::TextReader in(path);
  BuildingInput b;
  auto floor_where = [&in](size_t i, int line) {
    return [&in, i, line] {
      return common::format("%s:%d: floor %zu", in.name().c_str(), line, i + 1);
    };
  };
  if (story_files) {
    formats::BuildingInput file = formats::read_building_file(in);
    for (size_t i = 0; i < file.floors.size(); ++i) {
      const formats::FloorLine& f = file.floors[i];
      require_drawable(f.m, floor_where(i, f.line), "the floor mass");
      require_drawable(f.H, floor_where(i, f.line), "the floor height");
      b.floors.push_back({f.file, f.m, f.H});
    }
    b.demand = std::move(file.damping);
  } else {
    formats::PushoverInput file = formats::read_pushover_file(in);
    for (size_t i = 0; i < file.m.size(); ++i) {
      require_drawable(file.m[i], floor_where(i, file.line[i]), "the floor mass");
      require_drawable(file.H[i], floor_where(i, file.line[i]), "the shape value");
      b.floors.push_back({"", file.m[i], file.H[i]});
    }
    b.demand = std::move(file.damping);
  }
  const DemandInput& d = b.demand;
  require_drawable(d.kappa, d.where, "kappa");
  require_drawable(d.damping, d.where, "the initial damping in percent");
  for (size_t k = 0; k < d.pairs.size(); ++k) {
    auto where = [&in, k] {
      return common::format("%s: spectrum pair %zu", in.name().c_str(), k + 1);
    };
    require_drawable(d.pairs[k].T, where, "the period");
    require_drawable(d.pairs[k].C, where, "the spectral coefficient");
  }
  return b;
}

}  // namespace rcplot

#include "rcplot/curves.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/reader.h"
#include "common/stop.h"

namespace rcplot {
namespace {

// A number of a curve file; drawing needs it finite.
float read_number(common::TextReader& in, const char* what) {
  float v = in.read_float(what);
  if (!std::isfinite(v)) in.fail(what, "a value that is not finite");
  return v;
}

// The rest of the current line, line end included; empty at the end of the file.
std::string rest_of_line(common::TextReader& in, const char* what) {
  if (in.peek() == EOF) return "";
  return in.read_line(what);
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Splits the mark and member columns of a story curve line or result row (the text after the
// numbers): the first non-blank character is the mode mark, the rest is the member's name text.
// '-' (or nothing at all) is no failure.
void split_mark(const std::string& rest, char& mode, std::string& member) {
  std::string t = trim(rest);
  mode = t.empty() ? '-' : t[0];
  member = t.empty() ? "" : label_text(t.substr(1));
}

char member_letter(MemberKind kind) {
  switch (kind) {
    case MemberKind::column:
      return 'C';
    case MemberKind::rc_wall:
      return 'W';
    case MemberKind::brick_wall:
      return 'B';
  }
  return '?';
}

// The mode line of a column ("Failmode: s   Fail position: E") or an RC wall ("Failmode: f").
void read_mode_line(common::TextReader& in, Member& m, bool with_position) {
  in.skip_ws();
  if (in.read_word("the mode line (Failmode: ...)") != "Failmode:")
    in.fail("the mode line (Failmode: ...)", "another line");
  in.skip_ws();
  m.Failmode = in.read_char("the failure-mode character");
  if (!with_position) return;
  if (in.read_word("'Fail position:'") != "Fail" || in.read_word("'Fail position:'") != "position:")
    in.fail("'Fail position:'", "another text");
  in.skip_ws();
  m.Fail_position = in.read_char("the failure-position character");
}

}  // namespace

std::string label_text(const std::string& raw) {
  std::string t = trim(raw), out;
  for (size_t i = 0; i < t.size();) {
    unsigned char c = t[i];
    if (c < 0x80) {
      out += (c < 0x20 || c == 0x7f) ? ' ' : static_cast<char>(c);
      ++i;
      continue;
    }
    // A UTF-8 sequence: lead byte, then 1 to 3 continuation bytes.
    size_t len = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
    if (c >= 0xf5) len = 0;
    bool ok = len != 0 && i + len <= t.size();
    for (size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(t[i + k]) & 0xc0) == 0x80;
    if (ok && len == 3) {  // no overlong forms, no surrogates
      unsigned char c1 = t[i + 1];
      ok = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0);
    }
    if (ok && len == 4) {
      unsigned char c1 = t[i + 1];
      ok = !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90);
    }
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    out.append(t, i, len);
    i += len;
  }
  return out;
}

MemberCurves read_member_curves(const std::string& path, MemberKind kind) {
  common::TextReader in(path);
  MemberCurves curves;
  curves.kind = kind;
  in.set_context("header");
  curves.type = in.read_char("the member-type character");
  char letter = member_letter(kind);
  if (std::toupper(static_cast<unsigned char>(curves.type)) != letter) {
    std::string want = common::format("the member-type character %c or %c", letter,
                                      std::tolower(static_cast<unsigned char>(letter)));
    in.fail(want.c_str(), common::format("'%c'", curves.type));
  }
  int count = in.read_int("the member count");
  in.expect(':', "':' after the member count");
  if (kind == MemberKind::rc_wall) in.read_char("the hcode character");
  if (count < 0) in.fail("a member count of 0 or more", std::to_string(count));

  const int npoints = kind == MemberKind::brick_wall ? 4 : 5;  // the origin and the curve points
  for (int i = 1; i <= count; ++i) {
    in.set_context(common::format("member %d", i));
    in.skip_ws();
    Member m;
    m.num = in.read_int("the member line (num)");
    in.expect(':', "':' after num");
    char index = in.read_char("the strength-model character");
    in.expect(':', "':' after the strength-model character");
    switch (kind) {
      case MemberKind::column:
        m.fields =
            common::format("%d:%c:%c", m.num, index, in.read_char("the section-type character"));
        break;
      case MemberKind::rc_wall:
        m.fields = common::format("%d:%c:%s", m.num, index,
                                  in.read_word("the section-shape code").c_str());
        break;
      case MemberKind::brick_wall:
        m.fields = common::format("%d:%c:%d", m.num, index, in.read_int("the confinement index"));
        break;
    }
    m.title = label_text(rest_of_line(in, "the member's name"));
    for (int k = 0; k < npoints; ++k) {
      Point p;
      p.D = read_number(in, "a displacement (mm)");
      p.Q = read_number(in, "a shear (kN)");
      m.points.push_back(p);
    }
    if (kind != MemberKind::brick_wall) read_mode_line(in, m, kind == MemberKind::column);
    curves.members.push_back(m);
  }
  return curves;
}

StoryCurve read_story_curve(const std::string& path) {
  common::TextReader in(path);
  StoryCurve story;
  in.set_context("count line");
  story.count = in.read_int("the point count");
  in.expect(':', "':' after the point count");
  rest_of_line(in, "the count line");
  size_t line = 0;
  while (!in.at_end()) {
    in.set_context(common::format("point line %zu", ++line));
    Point p;
    p.D = read_number(in, "the story displacement (mm)");
    p.Q = read_number(in, "the story shear (kN)");
    char mode;
    std::string member;
    split_mark(rest_of_line(in, "the failure columns"), mode, member);
    // Members failing in one step have one line each, all with the step's displacement and shear.
    bool same_step = !story.points.empty() && story.points.back().D == p.D &&
                     story.points.back().Q == p.Q && mode != '-';
    if (!same_step) story.points.push_back(p);
    if (mode != '-') story.events.push_back({story.points.size() - 1, mode, member});
  }
  if (story.points.empty()) in.fail("the point lines of the story curve", "end of file");
  return story;
}

ResultFile read_result(const std::string& path) {
  common::TextReader in(path);
  ResultFile r;
  in.set_context("count line");
  r.count = in.read_int("the point count");
  in.expect(':', "':' after the point count");
  rest_of_line(in, "the count line");
  in.set_context("heading");
  in.skip_ws();
  if (in.read_word("the column heading ( disp.(mm)  Base Shear(kN) ...)") != "disp.(mm)")
    in.fail("the column heading ( disp.(mm)  Base Shear(kN) ...)", "another line");
  rest_of_line(in, "the column heading");
  size_t line = 0;
  for (;;) {
    in.skip_ws();
    int c = in.peek();
    if (c == '=') break;
    in.set_context(common::format("row %zu", ++line));
    if (c == EOF) in.fail("a result row or the '====================' line", "end of file");
    ResultRow row;
    row.disp = read_number(in, "disp.(mm)");
    row.Q = read_number(in, "Base Shear(kN)");
    row.SD = read_number(in, "SD(mm)");
    row.SA = read_number(in, "SA(g)");
    row.T = read_number(in, "T(sec)");
    row.C = read_number(in, "C(g)");
    row.damping = read_number(in, "damping(%)");
    row.CD = read_number(in, "CD");
    row.PGA = read_number(in, "PGA(g)");
    std::string rest = rest_of_line(in, "the failure columns");
    if (r.rows.empty()) r.with_events = !trim(rest).empty();
    char mode;
    std::string member;
    split_mark(rest, mode, member);
    if (mode == '-') {
      r.rows.push_back(row);
      continue;
    }
    if (r.rows.empty()) in.fail("a plain row before the first event row", "an event row");
    r.events.push_back({r.rows.size() - 1, mode, member});
  }
  in.set_context("summary");
  in.read_line("the '====================' line");
  in.skip_ws();
  if (in.read_word("the heading Q(max) SA(max) ...") != "Q(max)")
    in.fail("the heading Q(max) SA(max) ...", "another line");
  rest_of_line(in, "the heading Q(max) SA(max) ...");
  r.Q_max = read_number(in, "Q(max)");
  r.SA_max = read_number(in, "SA(max)");
  r.PGA_max = read_number(in, "PGA(max)");
  r.T_max = read_number(in, "T(max)");
  r.damping_max = read_number(in, "damping(max)");
  rest_of_line(in, "the maxima line");
  if (!in.at_end()) r.closing = label_text(in.read_line("the closing message"));
  if (r.rows.empty()) in.fail("at least one result row", "none");
  return r;
}

BuildingInput read_building_input(const std::string& path, bool story_files) {
  common::TextReader in(path);
  BuildingInput b;
  DemandInput& d = b.demand;
  in.set_context("floor count");
  int N = in.read_int("the number of floors");
  if (N < 1) in.fail("a number of floors of 1 or more", std::to_string(N));
  for (int i = 1; i <= N; ++i) {
    in.set_context(common::format("floor %d", i));
    FloorInput f;
    if (story_files) f.file = in.read_word("the story curve file name");
    f.m = read_number(in, "the floor mass (t)");
    f.H = read_number(in, "the floor height");
    b.floors.push_back(f);
  }
  in.set_context("damping line");
  d.kappa = read_number(in, "kappa");
  d.h0 = static_cast<float>(double(read_number(in, "the initial damping (%)")) * 0.01);
  d.spectra_index = in.read_int("the spectra index");
  if (d.spectra_index != 0) return b;
  in.set_context("spectrum table");
  int npairs = in.read_int("the number of spectrum pairs");
  if (npairs < 0) in.fail("a number of spectrum pairs of 0 or more", std::to_string(npairs));
  for (int k = 1; k <= npairs; ++k) {
    in.set_context(common::format("spectrum pair %d", k));
    SpectrumPair p;
    p.T = read_number(in, "the period T (s)");
    p.C = read_number(in, "the coefficient C (g)");
    d.pairs.push_back(p);
  }
  return b;
}

}  // namespace rcplot

/*
 * Formats the result file piece by piece and parses it back into a ResultFile. A writer calls the
 * heading, then for each row its values followed by the failure columns or a bare line end, then
 * the maxima and, where there is one, the closing message. Some of these functions leave their
 * line open for the next call to end. The reader depends on the exact text and column offsets
 * written here, so the two sides have to change together.
 */
#include "formats/result_file.h"

#include <cmath>

#include "common/reader.h"
#include "common/stop.h"

namespace formats {

// The reader compares a file's last line with these texts character by character, so even a change
// of spelling makes existing files unreadable.
const char* closing_message(StopCode code) {
  switch (code) {
    case StopCode::shear_failure:
      return " Caculation terminated by Shear Failure.\n";
    case StopCode::strength_degraded:
      return " Caculation terminated by Strength Degrading to 80% of Maximum.\n";
    case StopCode::natural_end:
      break;
  }
  return " Caculation terminated Naturally.\n";
}

std::string closing_reason(StopCode code) {
  std::string s = closing_message(code);
  // Two characters go, the first and the last: " ab\n" has size 4, and substr(1, 2) gives "ab".
  return s.substr(1, s.size() - 2);
}

void write_result_heading(common::OutputFile& f, int count) {
  f.print("%d:\n", count);
  f.write(
      " disp.(mm)  Base Shear(kN)    SD(mm)    SA(g)   T(sec)    C(g)   damping(%)   CD     "
      "PGA(g)\n");
}

void write_row_values(common::OutputFile& f, const RowValues& v) {
  f.print(" %8.3f %10.3f       %8.3f %8.4f %8.4f %8.3f %9.4f %9.3f %8.4f", v.disp, v.Q, v.SD, v.SA,
          v.T, v.C, v.damping_percent, v.CD, v.PGA);
}

RowValues result_row(const capspec::CapacityPoint& p, const capspec::PgaWalk& w) {
  // The values are matched to RowValues by position, and its fields are all double, so a swapped
  // pair would still compile. A ratio heq of 0.05 becomes 5 percent.
  return {p.disp, p.Q, p.SD, p.SA, w.T(), w.C(), double(w.heq) * 100, w.CD, w.PGA};
}

MaximaValues result_maxima(const capspec::Maxima& m) {
  // Matched by position as in result_row; the order is that of MaximaValues.
  return {m.Q, m.SA, m.PGA, m.T, double(m.damping) * 100};
}

void write_plain_columns(common::OutputFile& f) { f.write("       -        -----\n"); }

void write_event_columns(common::OutputFile& f, char mode, const std::string& member) {
  f.print("       %c        %s\n", mode, member.c_str());
}

void write_maxima(common::OutputFile& f, const MaximaValues& m) {
  f.write("====================\n");
  f.write("     Q(max)   SA(max)   PGA(max)   T(max)   damping(max)\n");
  f.print(" %10.4f %8.4f %10.4f %8.3f    %8.4f", m.Q, m.SA, m.PGA, m.T, m.damping_percent);
}

void write_closing(common::OutputFile& f, StopCode code) {
  // Ends the maxima line, which write_maxima leaves open.
  f.write("\n");
  f.write(closing_message(code));
}

namespace {

float read_number(common::TextReader& in, const char* what) {
  float v = in.read_float(what);
  if (!std::isfinite(v)) in.fail(what, "a value that is not finite");
  return v;
}

std::string rest_of_line(common::TextReader& in, const char* what) {
  // A file without a closing message may stop right after its last maximum; that counts as an
  // empty rest and not as an error.
  if (in.peek() == EOF) return "";
  return in.read_line(what);
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

ResultFile read_result_file(const std::string& path) {
  common::TextReader in(path);
  ResultFile r;
  in.set_context("count line");
  // Kept as read and not compared with the rows: a walk that ends early leaves fewer rows than the
  // curve has points.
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
    // No number starts with '=', so one peeked character tells the separator from a further row.
    if (c == '=') break;
    // Counts plain and event rows alike, so the number in a message can be higher than the index
    // in `rows`.
    in.set_context("row " + std::to_string(++line));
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
    // The first row alone decides this for the whole file.
    if (r.rows.empty()) r.with_events = !blank(rest);
    // "       %c        %s": the mark in the eighth column after the PGA field
    size_t mark = rest.find_first_not_of(' ');
    // An empty or blank rest is treated like the '-' mark, so rows without failure columns are
    // kept as plain rows.
    char mode = mark == std::string::npos || rest[mark] == '\n' ? '-' : rest[mark];
    if (mode == '-') {
      r.rows.push_back(row);
      continue;
    }
    // Without a plain row before it, the unsigned size() - 1 below would wrap round.
    if (r.rows.empty()) in.fail("a plain row before the first event row", "an event row");
    // The mark and eight blanks come before the member text: a mark at index 7 puts the text at
    // 16. The min keeps substr from throwing when the line is shorter. The nine values of an event
    // row are checked but not stored.
    r.events.push_back({r.rows.size() - 1, mode, rest.substr(std::min(rest.size(), mark + 9))});
  }
  in.set_context("maxima");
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
  // When nothing follows the maxima, stop_code stays empty.
  if (!in.at_end()) {
    // the leading blank went with the white space before it
    const int line = in.line();
    std::string closing = in.read_line("the closing message");
    // A last line without its line end still has to match a message that has one.
    if (closing.back() != '\n') closing += '\n';
    for (StopCode code :
         {StopCode::shear_failure, StopCode::strength_degraded, StopCode::natural_end})
      if (closing == closing_message(code) + 1) r.stop_code = code;
    // named by its own line: the read has gone past it
    if (!r.stop_code)
      common::stop_report(
          "\n%s:%d: maxima: expected a closing message ( Caculation terminated ...), found "
          "another line",
          in.name().c_str(), line);
  }
  if (r.rows.empty()) in.fail("at least one result row", "none");
  return r;
}

}  // namespace formats

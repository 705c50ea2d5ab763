/*
 * Condenses a building's result into an Outcome and carries that through a flat string of bytes.
 * outcome_of fills the texts and the index entry; serialized writes the fields one after another
 * with put, and deserialized reads them back with take. The fields have no names in the bytes, so
 * both sides must keep the same order.
 */
#include "bldgeval/outcome.h"

#include <cstdio>
#include <cstdlib>

#include "bldgeval/summary.h"
#include "common/stop.h"

namespace bldgeval {
namespace {

// "ok" is written as "2", a newline and "ok". As the length comes first, the text may itself hold
// newlines or digits.
void put(std::string& out, const std::string& text) {
  out += std::to_string(text.size()) + "\n" + text;
}

// Reads the text written by put at `at`; false when the bytes end first.
bool take(const std::string& in, size_t& at, std::string& text) {
  size_t end = in.find('\n', at);
  // The first character must be a digit because strtoull would also accept spaces or a sign.
  if (end == std::string::npos || end == at || in[at] < '0' || in[at] > '9') return false;
  char* stop = nullptr;
  unsigned long long n = std::strtoull(in.c_str() + at, &stop, 10);
  // Comparing with the bytes left, rather than adding n to a position, cannot overflow; a length
  // too large for strtoull comes back as the maximum and fails here too.
  if (stop != in.c_str() + end || n > in.size() - end - 1) return false;
  text = in.substr(end + 1, n);
  at = end + 1 + n;
  return true;
}

}  // namespace

Outcome outcome_of(const BuildingResult& r) {
  Outcome o{r.ok, r.complete, "", error_lines(r), summary_text(r), csv_row(r), {}};
  IndexEntry& e = o.entry;
  e.building = r.building;
  e.ok = r.ok;
  e.floors = r.summary.floors;
  e.control_floor = r.summary.control_floor;
  e.PGA_max = r.summary.PGA_max;
  e.closing = r.ok ? r.closing : stop_line(r);
  e.report = r.report_file;
  e.warnings = r.warnings;
  if (r.ok) {
    e.flags = flag_codes(r.answer);
    if (r.summary.first_event_floor > 0)
      e.first_failure =
          common::format("floor %d: ", r.summary.first_event_floor) + first_failure_member(r);
    const Answer& a = r.answer;
    // Stories count from 1 and the vector from 0. A drift of 0.001824 reads "0.1824 %".
    if (a.weakest_story > 0)
      e.weakest_story =
          common::format("story %d, %.4f %%", a.weakest_story,
                         a.at_PGA_max.stories[size_t(a.weakest_story) - 1].drift * 100);
  }
  if (r.fragility && r.demand > 0 && r.fragility->evaluated > 0)
    e.p_fail = r.fragility->p_fail_fitted;
  return o;
}

std::string serialized(const Outcome& o) {
  std::string s;
  // After "error" the complete flag is not kept: it reads back as true.
  put(s, !o.ok ? "error" : o.complete ? "ok" : "ok-incomplete");
  put(s, o.console);
  put(s, o.errors);
  put(s, o.summary);
  put(s, o.row);
  const IndexEntry& e = o.entry;
  put(s, e.building);
  put(s, common::format("%d %d %a %a", e.floors, e.control_floor, double(e.PGA_max), e.p_fail));
  put(s, e.closing);
  put(s, e.report);
  put(s, e.flags);
  put(s, std::to_string(e.warnings));
  put(s, e.first_failure);
  put(s, e.weakest_story);
  return s;
}

std::optional<Outcome> deserialized(const std::string& bytes) {
  Outcome o;
  IndexEntry& e = o.entry;
  std::string flag, numbers, warnings;
  size_t at = 0;
  // Bytes left over after the last field are refused as well.
  if (!take(bytes, at, flag) || !take(bytes, at, o.console) || !take(bytes, at, o.errors) ||
      !take(bytes, at, o.summary) || !take(bytes, at, o.row) || !take(bytes, at, e.building) ||
      !take(bytes, at, numbers) || !take(bytes, at, e.closing) || !take(bytes, at, e.report) ||
      !take(bytes, at, e.flags) || !take(bytes, at, warnings) ||
      !take(bytes, at, e.first_failure) || !take(bytes, at, e.weakest_story) || at != bytes.size())
    return std::nullopt;
  char* end = nullptr;
  e.warnings = std::strtoll(warnings.c_str(), &end, 10);
  // The test for empty is needed: strtoll on "" stops at the terminator, just as after a good
  // number.
  if (warnings.empty() || *end != '\0') return std::nullopt;
  double PGA = 0;
  if (std::sscanf(numbers.c_str(), "%d %d %la %la", &e.floors, &e.control_floor, &PGA, &e.p_fail) !=
      4)
    return std::nullopt;
  e.PGA_max = float(PGA);
  if (flag != "ok" && flag != "ok-incomplete" && flag != "error") return std::nullopt;
  o.ok = e.ok = flag != "error";
  o.complete = flag != "ok-incomplete";
  return o;
}

}  // namespace bldgeval

/*
 * Turns the entries of a batch into one ranked HTML table. index_page counts the evaluated and
 * below-demand buildings for the opening text, asks ranking for the order and has entry_row write
 * a row for each index it returns. Two conditions shape the table, a demand above 0 and the
 * presence of a failure probability in some entry; heading and rows must apply both alike, or the
 * cells slip under the wrong headings.
 */
#include "bldgeval/index_html.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "bldgeval/answer.h"
#include "bldgeval/html.h"
#include "bldgeval/summary.h"
#include "common/stop.h"
#include "rcplot/curves.h"

namespace bldgeval {
namespace {

namespace fs = std::filesystem;
using common::format;

// Escaping comes last, so it covers whatever label_text returns.
std::string label(const std::string& raw) { return h(rcplot::label_text(raw)); }

// The report's path as seen from the index's folder.
std::string link_to(const std::string& report, const std::string& index_folder) {
  // The overloads with an error code report a failure there instead of throwing. The relative path
  // is worked out from the text alone, so both sides are first made absolute and normal:
  // "blocks/school.html" seen from "blocks" is "school.html". Where no relative path exists, as
  // between two drives, the absolute one is used.
  std::error_code ec;
  fs::path to = fs::absolute(report, ec).lexically_normal();
  fs::path from = fs::absolute(index_folder.empty() ? "." : index_folder, ec).lexically_normal();
  fs::path rel = to.lexically_relative(from);
  return (rel.empty() ? to : rel).generic_string();
}

// The flags in words: "past the peak; minor member".
std::string flag_words(const std::string& codes) {
  // "past-peak;minor-member" becomes "past peak; minor member".
  std::string s;
  for (char c : codes)
    s += c == '-' ? std::string(" ") : c == ';' ? std::string("; ") : std::string(1, c);
  return s;
}

std::string entry_row(size_t rank, const IndexEntry& e, double demand,
                      const std::string& index_folder, bool with_p_fail) {
  std::vector<Cell> cells;
  // Stopped buildings sort last, so showing a dash for them leaves no gap in the ranks above.
  cells.push_back(e.ok ? num("%.0f", double(rank)) : Cell{"&ndash;", true});
  cells.push_back({"<span class=\"path\">" + label(index_name(e.building)) + "</span>"});
  cells.push_back({e.ok ? "evaluated" : "<span class=\"below\">stopped</span>"});
  cells.push_back(e.ok ? num("%.4f", e.PGA_max) : Cell{});
  // An entry without a probability still gets an empty cell, which keeps the later columns in
  // place.
  if (with_p_fail) cells.push_back(e.ok && e.p_fail >= 0 ? num("%.4f", e.p_fail) : Cell{});
  if (demand > 0) {
    // The condition above also keeps this division away from a demand of 0.
    cells.push_back(e.ok ? num("%.3f", e.PGA_max / demand) : Cell{});
    cells.push_back({!e.ok                             ? ""
                     : below_demand(e.PGA_max, demand) ? "<span class=\"below\">below demand</span>"
                                                       : "meets the demand"});
  }
  cells.push_back(
      {e.flags.empty() ? "" : "<span class=\"below\">" + label(flag_words(e.flags)) + "</span>"});
  cells.push_back(num("%.0f", double(e.warnings)));
  cells.push_back({label(e.first_failure)});
  cells.push_back({label(e.weakest_story)});
  cells.push_back(e.ok ? num("%.0f", e.floors) : Cell{});
  cells.push_back(e.ok ? num("%.0f", e.control_floor) : Cell{});
  cells.push_back(
      {"<span class=\"path\">" + label(e.ok ? closing_text(e.closing) : e.closing) + "</span>"});
  std::string link;
  // The link is encoded for the URL first and escaped for the attribute second; the visible text
  // keeps the readable path.
  if (!e.report.empty()) {
    std::string to = link_to(e.report, index_folder);
    link = "<a class=\"path\" href=\"" + h(href(to)) + "\">" + label(to) + "</a>";
  }
  cells.push_back({link});
  return row(cells);
}

}  // namespace

// Just the last folder is compared with the name: "blocks/b04/b04" gives "blocks/b04", while
// "annex/annex1" stays whole.
std::string index_name(const std::string& building) {
  size_t slash = building.find_last_of('/');
  if (slash == std::string::npos) return building;
  std::string folder = building.substr(0, slash), name = building.substr(slash + 1);
  size_t up = folder.find_last_of('/');
  std::string last = up == std::string::npos ? folder : folder.substr(up + 1);
  return last == name ? folder : building;
}

// A probability of 0 counts as sampled, since the mark for none is -1.
bool sampled(const std::vector<IndexEntry>& entries) {
  for (const IndexEntry& e : entries)
    if (e.p_fail >= 0) return true;
  return false;
}

// Returns indices into `entries`, best candidate for retrofit first; the entries themselves are
// not moved.
std::vector<size_t> ranking(const std::vector<IndexEntry>& entries) {
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  const bool by_p_fail = sampled(entries);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const IndexEntry &x = entries[a], &y = entries[b];
    if (x.ok != y.ok) return x.ok;
    // An evaluated building without a probability holds -1 and so falls behind those that have
    // one.
    if (x.ok && by_p_fail && x.p_fail != y.p_fail) return x.p_fail > y.p_fail;
    // Two stopped buildings compare as equal either way round, and the stable sort then leaves
    // them in the order given.
    return x.ok && x.PGA_max < y.PGA_max;
  });
  return order;
}

std::string index_page(const std::vector<IndexEntry>& entries, double demand,
                       const std::string& index_folder) {
  int evaluated = 0, below = 0;
  for (const IndexEntry& e : entries) {
    evaluated += e.ok;
    below += e.ok && below_demand(e.PGA_max, demand);
  }
  std::string t = page_start(format("Seismic capacity of %zu buildings", entries.size()), true);
  t += format("<h1>Seismic capacity of %zu buildings</h1>\n", entries.size());
  t += "<p>Ranked by PGA(max), the peak ground acceleration each building stands, lowest first: "
       "the buildings at the top are the first to retrofit.";
  if (demand > 0)
    t += format(
        " Design PGA of the site: %.4f g; a building whose PGA(max) is lower is marked "
        "<span class=\"below\">below demand</span>.",
        demand);
  const bool with_p_fail = sampled(entries);
  if (with_p_fail)
    t += " With samples of the strengths and masses they are ranked by the probability of "
         "failure at the design PGA instead (p<sub>fail</sub>, from the fitted fragility), "
         "highest first.";
  t += "</p>\n<p>" + h(tally_text(evaluated, int(entries.size()) - evaluated, below, demand > 0)) +
       "</p>\n<table class=\"index\">\n";
  // These cells and their order mirror entry_row; a column added here needs its cell there, under
  // the same condition.
  std::vector<Cell> head = {{"Rank"}, {"Building"}, {"Status"}, {"PGA(max) (g)"}};
  if (with_p_fail) head.push_back({"p<sub>fail</sub>"});
  if (demand > 0) {
    head.push_back({"PGA(max) / demand"});
    head.push_back({"Demand"});
  }
  for (const char* c : {"Flags", "Warnings", "First failure", "Weakest story (drift at PGA(max))",
                        "Floors", "Control floor", "Closing reason", "Report"})
    head.push_back({c});
  t += row(head, true);
  size_t rank = 0;
  for (size_t i : ranking(entries))
    t += entry_row(++rank, entries[i], demand, index_folder, with_p_fail);
  return t + "</table>\n" + page_end();
}

}  // namespace bldgeval

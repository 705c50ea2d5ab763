/*
 * Turns the text of a member list into one flag per column, in two steps. The reader splits lines
 * into entries without knowing how many members the file has, so it checks their form only. The
 * second function, given the count, checks the bounds and sets the flags. Each entry keeps its
 * line and text so that this later step can still report where it stood.
 */
#include "colqd/biaxial_list.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "common/reader.h"
#include "common/stop.h"

namespace colqd {
namespace {

// A whole number of digits only, within int.
bool position(const std::string& t, int& value) {
  // Nine digits at most keep atoi within int: 999999999 fits, ten digits could overflow.
  if (t.empty() || t.size() > 9) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::atoi(t.c_str());
  return true;
}

}  // namespace

std::vector<BiaxialEntry> read_biaxial_list(common::TextReader& in) {
  const std::string& shown = in.name();
  std::vector<BiaxialEntry> list;
  while (!in.at_end()) {
    const int line = in.line();
    std::string text = in.read_line("a line of the biaxial-bending list");
    size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    size_t at = 0;
    while (true) {
      at = text.find_first_not_of(" \t\r\n", at);
      if (at == std::string::npos) break;
      size_t end = text.find_first_of(" \t\r\n", at);
      BiaxialEntry e;
      e.text = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      e.line = line;
      at = end;
      size_t dash = e.text.find('-');
      bool ok;
      if (e.text == "all") {
        e.first = 1;
        // Stands for the member count, not known yet; nine digits cannot reach it, so no typed
        // range reads as all.
        e.last = INT_MAX;
        ok = true;
      } else if (dash == std::string::npos) {
        ok = position(e.text, e.first);
        e.last = e.first;
      } else {
        // Splits at the first dash: 2-5-7 leaves 5-7 as the upper end, which fails as not all
        // digits.
        ok = position(e.text.substr(0, dash), e.first) && position(e.text.substr(dash + 1), e.last);
      }
      if (!ok)
        common::stop_report(
            "\n%s:%d: member '%s' is none of a position, a range of positions (2-5) or all",
            shown.c_str(), line, e.text.c_str());
      list.push_back(e);
      if (end == std::string::npos) break;
    }
  }
  return list;
}

std::vector<bool> biaxial_members(const std::vector<BiaxialEntry>& list, int count,
                                  const std::string& shown) {
  std::vector<bool> member(size_t(count > 0 ? count : 0) + 1, false);
  for (const BiaxialEntry& e : list) {
    // Otherwise the range would become 1 to 0 and stop as running backwards.
    if (e.last == INT_MAX && count == 0) continue;  // all of no member
    int last = e.last == INT_MAX ? count : e.last;
    if (e.first < 1 || last > count)
      common::stop_report("\n%s:%d: member '%s' lies outside the file's members 1 to %d",
                          shown.c_str(), e.line, e.text.c_str(), count);
    if (last < e.first)
      common::stop_report("\n%s:%d: member range '%s' runs backwards", shown.c_str(), e.line,
                          e.text.c_str());
    for (int i = e.first; i <= last; ++i) member[size_t(i)] = true;
  }
  return member;
}

}  // namespace colqd

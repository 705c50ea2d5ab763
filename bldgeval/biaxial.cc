/*
 * Reduces a column check log to a short list of positions, then joins a building's entries into
 * one text and sets it in an HTML note for the report.
 */
#include "bldgeval/biaxial.h"

#include <sstream>

#include "bldgeval/evaluate.h"
#include "bldgeval/html.h"
#include "common/stop.h"

namespace bldgeval {

std::string biaxial_columns(const std::string& check_log) {
  std::vector<int> on;
  int members = 0;
  std::istringstream in(check_log);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(" Section type:(", 0) != 0) continue;
    // Counted whatever the answer is, so the positions keep the numbering of the log and the total
    // can be compared for "all".
    ++members;
    if (line.find("Biaxial bending?(Y)") != std::string::npos ||
        line.find("Biaxial bending?(y)") != std::string::npos)
      on.push_back(members);
  }
  if (on.empty()) return "";
  if (int(on.size()) == members) return "all";
  std::string text;
  for (size_t i = 0; i < on.size();) {
    // Extends j over consecutive positions: 1 3 4 5 7 is taken as 1, then 3 to 5, then 7, which
    // gives "1 3-5 7".
    size_t j = i;
    while (j + 1 < on.size() && on[j + 1] == on[j] + 1) ++j;
    if (!text.empty()) text += " ";
    text += j == i ? common::format("%d", on[i]) : common::format("%d-%d", on[i], on[j]);
    i = j + 1;
  }
  return text;
}

std::string biaxial_text(const BuildingResult& r) {
  std::string text;
  for (const std::string& s : r.biaxial) text += (text.empty() ? "" : "; ") + s;
  return text;
}

std::string biaxial_paragraph(const BuildingResult& r) {
  if (r.biaxial.empty()) return "";
  return "<p class=\"note\">Columns computed with biaxial bending (strength reduced, deformations "
         "of the column without it): " +
         h(biaxial_text(r)) + "</p>\n";
}

}  // namespace bldgeval

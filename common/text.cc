/*
 * Cuts the blanks off a text's ends and builds a member's label from the trimmed title, so a title
 * of blanks alone counts as none.
 */
#include "common/text.h"

#include "common/stop.h"

namespace common {

std::string trimmed(std::string_view text) {
  const char* blank = " \t\r\n";
  size_t b = text.find_first_not_of(blank);
  if (b == std::string_view::npos) return "";
  size_t e = text.find_last_not_of(blank);
  return std::string(text.substr(b, e - b + 1));
}

std::string member_label(int position, std::string_view title) {
  std::string name = trimmed(title);
  return name.empty() ? format("member %d", position)
                      : format("member %d (%s)", position, name.c_str());
}

}  // namespace common

// Texts taken from the input files, made fit for messages.
#pragma once

#include <string>
#include <string_view>

namespace common {

// `text` without the blanks, tabs and line ends at either end.
std::string trimmed(std::string_view text);

// "member 3 (C3 corner)": a member by its position in the file (from 1) and its title, trimmed;
// "member 3" when the title is blank.
std::string member_label(int position, std::string_view title);

}  // namespace common

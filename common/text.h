// Texts taken from the input files, made fit for messages.
#pragma once

#include <string>
#include <string_view>

namespace common {

// `text` without the blanks, tabs and line ends at either end.
std::string trimmed(std::string_view text);

// `text` as it is shown on a terminal, in a message or in a table: each control character (other
// than the line end and the tab), DEL and each C1 control (UTF-8 C2 80 to C2 9F) written as \xNN
// per byte (an escape character as \x1b), so that a title cannot move the cursor, recolour or
// rewrite what the terminal shows, and a NUL byte cannot cut a message short. Everything else
// stands as it is. The files the programs write keep the bytes read.
std::string escaped_controls(std::string_view text);

// "member 3 (C3 corner)": a member by its position in the file (from 1) and its title, trimmed,
// its control characters escaped; "member 3" when the title is blank.
std::string member_label(int position, std::string_view title);

}  // namespace common

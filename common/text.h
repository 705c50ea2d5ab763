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

// Whether `text` is valid UTF-8 (ASCII is): no stray continuation byte, no sequence cut short, no
// overlong form, surrogate or code point beyond U+10FFFF.
bool valid_utf8(std::string_view text);

// `text` in the encoding `encoding` (a name iconv knows: SHIFT_JIS, CP932, BIG5, GB18030, ...)
// converted to UTF-8; a byte that does not belong to the encoding becomes U+FFFD. Throws Stop
// ("\nunknown text encoding 'NAME'") for an encoding the system does not know.
std::string to_utf8(std::string_view text, const std::string& encoding);
// Whether the system can convert from `encoding` to UTF-8.
bool known_encoding(const std::string& encoding);

// "member 3 (C3 corner)": a member by its position in the file (from 1) and its title, trimmed,
// its control characters escaped; "member 3" when the title is blank.
std::string member_label(int position, std::string_view title);

}  // namespace common

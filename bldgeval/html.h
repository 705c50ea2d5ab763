// The frame of the pages bldgeval writes: self-contained HTML that loads nothing and runs nothing.
#pragma once

#include <string>
#include <vector>

namespace bldgeval {

// The page up to and including <body>: the character set, a content security policy that allows
// no script and no loading of anything (only the page's own style), the title and the style.
// A `wide` page (the index's table of many columns) may take up to 1248 px, the others 1000 px.
std::string page_start(const std::string& title, bool wide = false);
std::string page_end();

// `text` escaped for the page (rcplot::escaped).
std::string h(const std::string& text);

// A table row of cells, each already HTML; cells of numbers are given as {text, true}.
struct Cell {
  std::string html;
  bool number = false;
};
std::string row(const std::vector<Cell>& cells, bool heading = false);

// printf into an escaped table cell of a number.
Cell num(const char* fmt, double v);

// Writes a page to `file` whole or not at all: to a temporary file beside it, renamed over the old
// page when complete (common::OutputFile). Throws common::Stop naming the file when it cannot, or
// when the old page is write-protected and `force` is not given.
void write_page(const std::string& file, const std::string& page, bool force = false);

// A path for an href: bytes other than letters, digits and -._~/ percent-encoded.
std::string href(const std::string& path);

}  // namespace bldgeval

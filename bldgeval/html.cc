/*
 * Builds pages as plain strings and hands the finished text to an output file. A page is
 * page_start, then the caller's body, then page_end, which closes the tags that page_start left
 * open. Text from outside has to pass through h once before it joins the page: row inserts the
 * html of its cells as it stands, while num and the title escape their own text.
 */
#include "bldgeval/html.h"

#include <cstdio>

#include "common/files.h"
#include "common/stop.h"
#include "rcplot/markup.h"

namespace bldgeval {

std::string page_start(const std::string& title, bool wide) {
  std::string s = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Reports travel between offices: whatever a name in them holds, the page runs nothing and
  // fetches nothing.
  s += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
       "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">\n";
  s += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  s += "<title>" + h(title) + "</title>\n<style>\n";
  s += common::format("body { font-family: %s; ", rcplot::kCssFontFamily);
  s += common::format("margin: 24px auto; max-width: %dpx; ", wide ? 1248 : 1000);
  // From here on the style is appended as a plain literal, not through format, so a percent sign
  // as in "width: 100%" stands single.
  s += "padding: 0 16px; color: #111; line-height: 1.4; }\n"
       "h1 { font-size: 1.6em; margin: 0 0 0.2em; }\n"
       "h2 { font-size: 1.25em; border-bottom: 2px solid #1f4e9c; margin-top: 1.8em; }\n"
       "h3 { font-size: 1.05em; margin-bottom: 0.3em; }\n"
       "table { border-collapse: collapse; margin: 0.5em 0 1em; font-size: 0.9em; }\n"
       "caption { text-align: left; font-weight: bold; padding: 2px 0; }\n"
       "th, td { border: 1px solid #bbbbbb; padding: 3px 7px; vertical-align: top; }\n"
       "th { background: #eef2f8; text-align: left; }\n"
       "table.index { width: 100%; }\n"
       "table.index .path { overflow-wrap: anywhere; }\n"
       "td.n { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }\n"
       ".answer { font-size: 1.5em; margin: 0.4em 0; }\n"
       ".below { color: #b00000; font-weight: bold; }\n"
       ".meets { color: #006000; font-weight: bold; }\n"
       ".files, .note { color: #444444; font-size: 0.9em; }\n"
       "figure { margin: 1.2em 0; }\n"
       "svg.chart { max-width: 100%; height: auto; border: 1px solid #dddddd; }\n"
       "dt { font-weight: bold; margin-top: 0.5em; }\n"
       "@media print { figure, table { break-inside: avoid; } }\n";
  return s + "</style>\n</head>\n<body>\n";
}

std::string page_end() { return "</body>\n</html>\n"; }

std::string h(const std::string& text) { return rcplot::escaped(text); }

std::string row(const std::vector<Cell>& cells, bool heading) {
  // The opening tag is left without its '>' so that a number cell can still take the class that
  // aligns it right.
  const char* open = heading ? "<th" : "<td";
  const char* close = heading ? "</th>" : "</td>";
  std::string s = "<tr>";
  for (const Cell& c : cells) {
    s += open;
    if (c.number) s += " class=\"n\"";
    s += '>';
    s += c.html;
    s += close;
  }
  s += "</tr>\n";
  return s;
}

Cell num(const char* fmt, double v) { return {h(common::format(fmt, v)), true}; }

void write_page(const std::string& file, const std::string& page, bool force) {
  common::OutputFile f(file, common::OutputFile::result, "", force);
  f.write(page);
  f.commit();
}

std::string href(const std::string& path) {
  std::string s;
  // The byte must be unsigned: 0xE6 then prints as %E6, where a negative char would widen to more
  // than two digits. A slash stays, so folders remain folders. '%' itself becomes %25, so a path
  // that is already encoded would be encoded twice.
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    s += plain ? std::string(1, char(c)) : common::format("%%%02X", c);
  }
  return s;
}

}  // namespace bldgeval

/*
 * Copies the text byte by byte, so UTF-8 sequences pass unchanged (their bytes are 0x80 or above),
 * and the '&' of an entity just written is not escaped again.
 */
#include "rcplot/markup.h"

namespace rcplot {

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += (u < 0x20 || u == 0x7f) ? ' ' : c;
    }
  }
  return out;
}

}  // namespace rcplot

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

std::string escaped_controls(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  auto control = [&](size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\t') return 0;
    if (c < 0x20 || c == 0x7f) return 1;
    bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
              static_cast<unsigned char>(text[i + 1]) <= 0x9f;
    return c1 ? 2 : 0;
  };
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    int n = control(i);
    if (n == 0) {
      s += text[i];
      continue;
    }
    for (int k = 0; k < n; ++k, ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      s += "\\x";
      s += hex[c >> 4];
      s += hex[c & 15];
    }
    --i;
  }
  return s;
}

std::string member_label(int position, std::string_view title) {
  std::string name = escaped_controls(trimmed(title));
  return name.empty() ? format("member %d", position)
                      : format("member %d (", position) + name + ")";
}

}  // namespace common

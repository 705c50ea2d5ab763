/*
 * Prepares text from input files for messages: trims it, writes control characters out as \xNN,
 * checks it for valid UTF-8 and converts it from a named encoding through iconv. member_label
 * joins two of these steps, trimming a title first and escaping it after, so that a closing \r
 * vanishes instead of showing as \x0d. The functions share no state; the iconv descriptor is held
 * by ToUtf8 and lives no longer than one call.
 */
#include "common/text.h"

#include <iconv.h>

#include <cerrno>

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
  // Gives the number of bytes to escape at i: 0 for none, 1 for a plain control or DEL, 2 for a C1
  // pair. A C2 as the last byte gives 0, since the size is tested before the next byte is read.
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
    // The inner loop has already moved i past the escaped bytes, and the outer loop adds one more.
    // For C2 9B at 0, i reaches 2, drops to 1 here and is 2 again for the next pass.
    --i;
  }
  return s;
}

bool valid_utf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // the length of the sequence and the range of its second byte (which excludes the overlong
    // forms, the surrogates and what lies beyond U+10FFFF)
    size_t len;
    unsigned char lo = 0x80, hi = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
      len = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
      len = 3;
      if (c == 0xe0) lo = 0xa0;
      if (c == 0xed) hi = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      len = 4;
      if (c == 0xf0) lo = 0x90;
      if (c == 0xf4) hi = 0x8f;
    } else {
      return false;
    }
    // The length test comes first, so that s[i + 1] is read only inside the text: E6 9F alone has
    // len 3 > 2 and fails here.
    if (i + len > n || s[i + 1] < lo || s[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xbf) return false;
    i += len;
  }
  return true;
}

namespace {

// An iconv conversion descriptor to UTF-8, closed at the end of its scope.
struct ToUtf8 {
  iconv_t cd;
  explicit ToUtf8(const std::string& encoding) : cd(iconv_open("UTF-8", encoding.c_str())) {}
  ~ToUtf8() {
    if (ok()) iconv_close(cd);
  }
  // A copy would close the same descriptor a second time.
  ToUtf8(const ToUtf8&) = delete;
  ToUtf8& operator=(const ToUtf8&) = delete;
  bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

}  // namespace

bool known_encoding(const std::string& encoding) { return ToUtf8(encoding).ok(); }

std::string to_utf8(std::string_view text, const std::string& encoding) {
  ToUtf8 conv(encoding);
  if (!conv.ok()) stop_report("\nunknown text encoding '%s'", encoding.c_str());
  std::string out;
  std::string in(text);
  char* src = in.data();
  size_t left = in.size();
  char buf[256];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(conv.cd, &src, &left, &dst, &room);
    out.append(buf, size_t(dst - buf));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // a byte the encoding does not have, or a sequence cut short at the end: U+FFFD in its place
    out += "\xef\xbf\xbd";
    // Skipping one byte makes sure the loop ends, and conversion resumes at the next byte.
    ++src;
    --left;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buf;
  size_t room = sizeof buf;
  iconv(conv.cd, nullptr, nullptr, &dst, &room);  // the shift back to the initial state, if any
  out.append(buf, size_t(dst - buf));
  return out;
}

std::string member_label(int position, std::string_view title) {
  std::string name = escaped_controls(trimmed(title));
  return name.empty() ? format("member %d", position)
                      : format("member %d (", position) + name + ")";
}

}  // namespace common

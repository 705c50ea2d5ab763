// Text of the suite's files placed into HTML and SVG pages.
#pragma once

#include <string>

namespace rcplot {

// `text` as markup text or attribute value: the characters that markup gives a meaning to
// (& < > " ') written as entities and control characters as blanks, so that a title or member name
// read from an input file is only ever shown as text, never read as a tag or an attribute.
std::string escaped(const std::string& text);

// The font families of every plot, by their fontconfig names: DejaVu Sans for Latin text and
// WenQuanYi Micro Hei for the Chinese and Japanese characters of member names (Debian
// fonts-dejavu-core and fonts-wqy-microhei, installed by rcplot/install-deps.sh).
inline constexpr const char* kLatinFont = "DejaVu Sans";
inline constexpr const char* kCjkFont = "WenQuanYi Micro Hei";
// The same as a CSS font-family list for HTML and SVG.
inline constexpr const char* kCssFontFamily = "'DejaVu Sans', 'WenQuanYi Micro Hei', sans-serif";

}  // namespace rcplot

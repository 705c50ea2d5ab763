/*
 * Turns a Chart description into the text of one SVG element, working in pixels with y growing
 * downward. svg_of fixes the vertical layout, frame_of scans the points of lines and marks for
 * their ranges, and scale_of turns those ranges into axis scales through nice_ticks. The resulting
 * Frame is passed to each drawing helper, whose px and py map data to pixels, and each helper
 * returns a string that svg_of appends. SVG paints in document order, so the order of these
 * appends decides what covers what. No state is kept between calls.
 */
#include "rcplot/svg_chart.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "common/stop.h"
#include "rcplot/markup.h"

namespace rcplot {
namespace {

using common::format;

// Page layout of a chart, pixels.
constexpr double kLeft = 92, kRight = 28;  // room for the y tick labels and the y axis title
constexpr double kTitleTop = 24;
constexpr double kLegendLine = 19;
constexpr double kCellWidth = 7.0;  // width of one character cell of the 12 px legend font

// The data range of an axis (lo, hi), widened a little at the far end so that no curve runs along
// the frame, then rounded out to whole ticks.
struct Scale {
  // With an axis range set by the chart, the first and last tick may lie outside lo..hi;
  // tick_values drops those.
  Ticks ticks;
  double lo = 0, hi = 1;
};

// Chooses between the chart's own range, taken exactly, and one derived from the data. For data 0
// to 100 with headroom 0.08, hi becomes 108, nice_ticks picks step 20, and the axis runs from 0 to
// 120.
Scale scale_of(const ChartAxis& axis, double data_lo, double data_hi, double headroom) {
  Scale s;
  if (axis.max > axis.min) {
    s.ticks = nice_ticks(axis.min, axis.max, 7);
    s.lo = axis.min;
    s.hi = axis.max;
    return s;
  }
  double lo = axis.from_zero ? std::min(0.0, data_lo) : data_lo;
  double hi = data_hi + (data_hi - lo) * headroom;
  // Data with a single value gives hi equal to lo; a span of 1 keeps px and py from dividing by
  // zero. The negated test also catches NaN.
  if (!(hi > lo)) hi = lo + 1;
  s.ticks = nice_ticks(lo, hi, 7);
  s.lo = s.ticks.first;
  s.hi = s.ticks.last;
  return s;
}

// Pixel positions of data values.
struct Frame {
  double left, top, width, height;
  Scale x, y;
  double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * width; }
  // Subtracted from the bottom edge because SVG's y grows downward: y.lo lands on top + height and
  // y.hi on top.
  double py(double v) const { return top + height - (v - y.lo) / (y.hi - y.lo) * height; }
};

std::string number(double v, int decimals) {
  std::string s = format("%.*f", decimals, v);
  // A small negative value can round to zero and keep its sign: -0.04 with one decimal prints
  // "-0.0" and becomes "0.0", while "-0.1" contains a digit other than 0 and stays.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0.0"
  return s;
}

// The values of the ticks, first to last, that lie within [lo, hi].
std::vector<double> tick_values(const Ticks& t, double lo, double hi) {
  std::vector<double> v;
  // A millionth of a step absorbs rounding, so that a tick meant to fall exactly on lo, hi or the
  // last tick is not lost.
  double eps = t.step * 1e-6;
  for (int k = 0; t.first + k * t.step <= t.last + eps; ++k) {
    // Computed from the index rather than by repeated addition, so rounding errors do not build up
    // along the axis.
    double x = t.first + k * t.step;
    if (x >= lo - eps && x <= hi + eps) v.push_back(x);
  }
  return v;
}

// Each non-empty result starts with a space because callers paste it directly behind the closing
// quote of another attribute.
const char* dash_array(Dash d) {
  switch (d) {
    case Dash::dashed:
      return " stroke-dasharray=\"9 5\"";
    case Dash::dotted:
      return " stroke-dasharray=\"2 4\"";
    case Dash::solid:
      break;
  }
  return "";
}

// A text element; `anchor` start, middle or end.
std::string text_at(double x, double y, const std::string& text, const char* anchor,
                    const char* extra = "") {
  // Only the text is escaped; anchor and extra go in as markup, so callers must escape what they
  // put into extra.
  return format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\"%s>%s</text>\n", x, y, anchor, extra,
                escaped(text).c_str());
}

std::string mark_shape(double x, double y, MarkShape shape, bool filled, const std::string& colour,
                       double r) {
  std::string c = escaped(colour);
  if (shape == MarkShape::ring) {
    shape = MarkShape::dot;
    filled = false;
  }
  // An unfilled mark is painted white rather than left transparent, so a curve drawn earlier does
  // not show through it.
  std::string paint = filled
                          ? format("fill=\"%s\"", c.c_str())
                          : format("fill=\"#ffffff\" stroke=\"%s\" stroke-width=\"2\"", c.c_str());
  switch (shape) {
    case MarkShape::none:
      return "";
    case MarkShape::triangle:
    case MarkShape::triangle_down: {
      // The sign k mirrors the triangle about y. With r = 5 the upright one has its tip 6.5 px
      // above the point and its base 3.5 px below, 11.5 px wide.
      double k = shape == MarkShape::triangle ? 1 : -1;
      return format("<path d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fz\" %s/>\n", x, y - k * r * 1.3,
                    x + r * 1.15, y + k * r * 0.7, x - r * 1.15, y + k * r * 0.7, paint.c_str());
    }
    case MarkShape::square:
      return format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" %s/>\n", x - r,
                    y - r, 2 * r, 2 * r, paint.c_str());
    case MarkShape::diamond:
      // Lowercase l moves are relative: from the top corner to the right, bottom and left corners,
      // and z closes the outline.
      return format("<path d=\"M%.1f %.1fl%.1f %.1fl%.1f %.1fl%.1f %.1fz\" %s/>\n", x, y - r * 1.4,
                    r * 1.4, r * 1.4, -r * 1.4, r * 1.4, -r * 1.4, -r * 1.4, paint.c_str());
    case MarkShape::dot:
    case MarkShape::ring:
      break;
  }
  return format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" %s/>\n", x, y, r, paint.c_str());
}

// The points of a line in pixels, leaving out those within half a pixel of the last one kept
// (a story curve of thousands of 0.05 mm steps draws the same).
std::string polyline_points(const Frame& f, const std::vector<ChartPoint>& pts) {
  std::string s;
  double last_x = 0, last_y = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    double x = f.px(pts[i].x), y = f.py(pts[i].y);
    // Distance is measured from the last point kept, not from the previous one, so many tiny steps
    // still add up to a new point. The final point is kept regardless, so the curve ends where its
    // data ends.
    bool keep = i == 0 || i + 1 == pts.size() || std::fabs(x - last_x) >= 0.5 ||
                std::fabs(y - last_y) >= 0.5;
    if (!keep) continue;
    if (!s.empty()) s += ' ';
    common::append_f(s, x, 0, 1);
    s += ',';
    common::append_f(s, y, 0, 1);
    last_x = x;
    last_y = y;
  }
  return s;
}

std::string grid_and_ticks(const Frame& f, const Chart& c) {
  std::string s = "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
  // Labels are collected apart from the grid lines so that each set sits in its own group, and the
  // grid's stroke does not apply to the text.
  std::string labels = "<g font-size=\"12\" fill=\"#222222\">\n";
  const Ticks& tx = f.x.ticks;
  for (double v : tick_values(tx, f.x.lo, f.x.hi)) {
    double x = f.px(v);
    s += format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", x, f.top, x,
                f.top + f.height);
    labels += text_at(x, f.top + f.height + 17, number(v, tx.decimals), "middle");
  }
  const Ticks& ty = f.y.ticks;
  for (double v : tick_values(ty, f.y.lo, f.y.hi)) {
    double y = f.py(v);
    s += format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", f.left, y,
                f.left + f.width, y);
    labels += text_at(f.left - 7, y + 4, number(v, ty.decimals), "end");
  }
  // Ticks are chosen in the top scale's units and divided by the factor to find their place. With
  // x from 0 to 50 and factor 0.1, the top runs from 0 to 5 in steps of 1, and its tick 3 stands
  // above x = 30.
  if (c.top.factor > 0) {
    Ticks tt = nice_ticks(f.x.lo * c.top.factor, f.x.hi * c.top.factor, 7);
    for (double v : tick_values(tt, f.x.lo * c.top.factor, f.x.hi * c.top.factor)) {
      double x = f.px(v / c.top.factor);
      s += format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#555555\"/>\n", x,
                  f.top - 5, x, f.top);
      labels += text_at(x, f.top - 9, number(v, tt.decimals), "middle");
    }
  }
  return s + "</g>\n" + labels + "</g>\n";
}

std::string axis_titles(const Frame& f, const Chart& c) {
  std::string s = "<g font-size=\"13\" fill=\"#000000\">\n";
  s += text_at(f.left + f.width / 2, f.top + f.height + 38, c.x.title, "middle");
  double mid = f.top + f.height / 2;
  s += format(
      "<text x=\"18\" y=\"%.1f\" text-anchor=\"middle\" transform=\"rotate(-90 18 %.1f)\">"
      "%s</text>\n",
      mid, mid, escaped(c.y.title).c_str());
  if (c.top.factor > 0) s += text_at(f.left + f.width / 2, f.top - 28, c.top.title, "middle");
  return s + "</g>\n";
}

// The clip path named here is defined by svg_of from the same chart id; it cuts curves at the plot
// area when a fixed axis range is narrower than the data.
std::string lines_of(const Frame& f, const Chart& c) {
  std::string s =
      format("<g clip-path=\"url(#%s-plot)\" fill=\"none\" stroke-linejoin=\"round\">\n",
             escaped(c.id).c_str());
  for (const ChartLine& l : c.lines) {
    if (l.points.empty()) continue;
    s += format("<polyline points=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\"%s/>\n",
                polyline_points(f, l.points).c_str(), escaped(l.colour).c_str(), l.width,
                dash_array(l.dash));
    if (l.dots)
      for (const ChartPoint& p : l.points)
        s += mark_shape(f.px(p.x), f.py(p.y), MarkShape::dot, true, l.colour, 2.2);
  }
  return s + "</g>\n";
}

// Drawn without the clip path, so a mark on the edge of the plot keeps its full shape and its text
// may reach past the frame.
std::string marks_of(const Frame& f, const Chart& c) {
  std::string s;
  for (const ChartMark& m : c.marks) {
    double x = f.px(m.at.x), y = f.py(m.at.y);
    s += mark_shape(x, y, m.shape, m.filled, m.colour, m.large ? 7 : 5);
    // The white stroke is painted before the fill, giving the letters a halo that keeps them
    // readable over curves.
    if (!m.text.empty())
      s += text_at(x + 8, y - 8, m.text, "start",
                   format(" font-size=\"11\" fill=\"%s\" stroke=\"#ffffff\" stroke-width=\"3\" "
                          "paint-order=\"stroke\"",
                          escaped(m.colour).c_str())
                       .c_str());
  }
  return s;
}

// One legend line: a swatch, then the text, cut to the chart's width (the whole text stays in the
// line's tooltip).
std::string legend_line(double y, double width, const std::string& swatch,
                        const std::string& text) {
  // The text starts at x = 50, and 70 px are set aside in all: width 960 gives 890 / 7, hence 127
  // cells. The minimum of 10 also keeps a negative value out of the unsigned conversion.
  size_t cells = static_cast<size_t>(std::max(10.0, (width - 70) / kCellWidth));
  std::string shown = cut_to_cells(text, cells);
  std::string s = "<g>";
  if (shown != text) s += "<title>" + escaped(text) + "</title>";
  s += swatch + text_at(50, y + 4, shown, "start") + "</g>\n";
  return s;
}

// Each entry advances y by one line. The entries written here must match the count in
// legend_lines, from which svg_of sets the picture's height.
std::string legend_of(const Chart& c, double top) {
  std::string s = "<g font-size=\"12\" fill=\"#000000\">\n";
  double y = top;
  for (const ChartLine& l : c.lines) {
    if (l.label.empty()) continue;
    std::string swatch = format(
        "<line x1=\"12\" y1=\"%.1f\" x2=\"42\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"%.1f\"%s/>",
        y, y, escaped(l.colour).c_str(), l.width, dash_array(l.dash));
    s += legend_line(y, c.width, swatch, l.label);
    y += kLegendLine;
  }
  for (const MarkLegend& m : c.mark_legend) {
    s += legend_line(y, c.width, mark_shape(27, y, m.shape, m.filled, m.colour, 5), m.label);
    y += kLegendLine;
  }
  for (const std::string& n : c.notes) {
    s += legend_line(y, c.width, "", n);
    y += kLegendLine;
  }
  return s + "</g>\n";
}

size_t legend_lines(const Chart& c) {
  size_t n = c.mark_legend.size() + c.notes.size();
  for (const ChartLine& l : c.lines) n += l.label.empty() ? 0 : 1;
  return n;
}

// The frame of the plot area from the chart's data.
Frame frame_of(const Chart& c, double top) {
  double x_lo = INFINITY, x_hi = -INFINITY, y_lo = INFINITY, y_hi = -INFINITY;
  auto take = [&](const ChartPoint& p) {
    x_lo = std::min(x_lo, p.x);
    x_hi = std::max(x_hi, p.x);
    y_lo = std::min(y_lo, p.y);
    y_hi = std::max(y_hi, p.y);
  };
  for (const ChartLine& l : c.lines)
    for (const ChartPoint& p : l.points) take(p);
  for (const ChartMark& m : c.marks) take(m.at);
  // With no points the bounds are still infinite and reversed; zeros let scale_of produce an
  // ordinary axis.
  if (!(x_hi >= x_lo)) x_lo = x_hi = y_lo = y_hi = 0;
  Frame f{kLeft, top, c.width - kLeft - kRight, double(c.plot_height), {}, {}};
  f.x = scale_of(c.x, x_lo, x_hi, 0.03);
  f.y = scale_of(c.y, y_lo, y_hi, 0.08);
  return f;
}

// The code point of the UTF-8 sequence at `i` and its length in bytes (a stray byte counts as one
// character of its own).
size_t next_char(const std::string& s, size_t i, char32_t& cp) {
  unsigned char c = s[i];
  // The lead byte gives the length; continuation bytes and values from 0xf8 up count as 1. A
  // sequence cut off by the end of the string, or lacking a proper continuation byte, also falls
  // back to 1, so the caller always advances.
  size_t len = c < 0xc0 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf8 ? 4 : 1;
  if (i + len > s.size()) len = 1;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) len = 1;
  // The shift leaves the lead byte's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4.
  // Bytes e2 80 a6 thus give 0x2026.
  cp = len == 1 ? c : c & (0x7f >> len);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  return len;
}

// The East Asian wide characters: Hangul, CJK (ideographs, kana, punctuation), full-width forms.
bool is_wide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) ||
         (cp >= 0xac00 && cp <= 0xd7a3) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
         (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x20000 && cp <= 0x3fffd);
}

}  // namespace

// For 0 to 103 and 7 wanted, the raw step 17.2 splits into 1.72 times 10; that rounds to 2, so the
// step is 20 and the ticks run from 0 to 120.
Ticks nice_ticks(double lo, double hi, int wanted) {
  Ticks t;
  if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) hi = lo + 1;
  double raw = (hi - lo) / std::max(1, wanted - 1);
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double norm = raw / power;
  double unit = norm < 1.5 ? 1 : norm < 3.5 ? 2 : norm < 7.5 ? 5 : 10;
  t.step = unit * power;
  // The 1e-9 slack keeps a bound that is already a multiple of the step from slipping to the next
  // one: 0.3 / 0.1 is slightly below 3 in double and would otherwise floor to 2.
  t.first = std::floor(lo / t.step + 1e-9) * t.step;
  t.last = std::ceil(hi / t.step - 1e-9) * t.step;
  // A step of 0.05 has a logarithm of about -1.3, floored to -2, hence two decimals; steps of 1
  // and above need none.
  t.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(t.step) + 1e-9)));
  return t;
}

size_t text_cells(const std::string& utf8) {
  size_t cells = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    size_t len = next_char(utf8, i, cp);
    cells += is_wide(cp) ? 2 : 1;
    i += len;
  }
  return cells;
}

std::string cut_to_cells(const std::string& text, size_t cells) {
  if (text_cells(text) <= cells) return text;
  std::string out;
  size_t used = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    size_t len = next_char(text, i, cp);
    size_t w = is_wide(cp) ? 2 : 1;
    // Cutting "abcdefg" to 5 cells keeps "abcd" and adds the ellipsis. A wide character that would
    // need the ellipsis's cell is dropped whole.
    if (used + w + 1 > cells) break;  // room for the ellipsis
    out.append(text, i, len);
    used += w;
    i += len;
  }
  return out + "\xe2\x80\xa6";  // "…"
}

std::string svg_of(const Chart& c) {
  // The plot starts at 38 px with neither subtitle nor top scale and at 96 px with both, since the
  // top scale's labels and title sit above the frame.
  double top = kTitleTop + (c.subtitle.empty() ? 14 : 32) + (c.top.factor > 0 ? 40 : 0);
  Frame f = frame_of(c, top);
  // The 66 px hold the x tick labels at 17 and the axis title at 38 below the frame.
  double legend_top = f.top + f.height + 66;
  double height = legend_top + legend_lines(c) * kLegendLine + 6;
  // The title and clip path ids are built from this one, so two charts sharing an id on a page
  // would have clashing references.
  std::string id = escaped(c.id);
  std::string s = format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"%s\" class=\"chart\" width=\"%d\" "
      "height=\"%.0f\" viewBox=\"0 0 %d %.0f\" font-family=\"%s\" role=\"img\" "
      "aria-labelledby=\"%s-title\">\n",
      id.c_str(), c.width, height, c.width, height, escaped(kCssFontFamily).c_str(), id.c_str());
  s += format("<title id=\"%s-title\">%s</title>\n", id.c_str(), escaped(c.title).c_str());
  s += format("<rect width=\"%d\" height=\"%.0f\" fill=\"#ffffff\"/>\n", c.width, height);
  s += text_at(c.width / 2.0, kTitleTop, c.title, "middle",
               " font-size=\"16\" font-weight=\"bold\"");
  if (!c.subtitle.empty())
    s += text_at(c.width / 2.0, kTitleTop + 20, c.subtitle, "middle", " font-size=\"12\"");
  s += format(
      "<clipPath id=\"%s-plot\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
      "height=\"%.1f\"/></clipPath>\n",
      id.c_str(), f.left, f.top, f.width, f.height);
  s += grid_and_ticks(f, c);
  s += lines_of(f, c);
  // The frame goes over the clipped curves to keep its edge unbroken, and under the marks so that
  // it does not cross them.
  s += format(
      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
      "stroke=\"#000000\" stroke-width=\"1.2\"/>\n",
      f.left, f.top, f.width, f.height);
  s += marks_of(f, c);
  s += axis_titles(f, c);
  s += legend_of(c, legend_top);
  return s + "</svg>\n";
}

}  // namespace rcplot

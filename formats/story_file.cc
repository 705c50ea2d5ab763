#include "formats/story_file.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/number_format.h"
#include "common/stop.h"

namespace formats {

void write_count_line(common::OutputFile& f, std::int64_t count) {
  f.print("%lld:                   Fail Mode    Failed Member\n", static_cast<long long>(count));
}

void write_origin_line(common::OutputFile& f) {
  f.write("    0.000       0.000       -        -----\n");
}

namespace {

// " %8.3f  %10.3f" of a step: delta and Qsum, formatted without printf (the same bytes).
void append_step(std::string& line, float delta, float Qsum) {
  line += ' ';
  common::append_f(line, delta, 8, 3);
  line += "  ";
  common::append_f(line, Qsum, 10, 3);
}

}  // namespace

void write_step_line(common::OutputFile& f, float delta, float Qsum) {
  std::string line;
  line.reserve(48);
  append_step(line, delta, Qsum);
  line += "       -        -----\n";
  f.write(line);
}

void write_failure_line(common::OutputFile& f, float delta, float Qsum, char mode,
                        const std::string& name) {
  f.print(" %8.3f  %10.3f       %c        %s", double(delta), double(Qsum), mode, name.c_str());
}

void write_brick_wall_failure_line(common::OutputFile& f, float delta, float Qsum,
                                   const std::string& name, bool secondary) {
  f.print(" %8.3f  %10.3f       %c        %s\n", double(delta), double(Qsum),
          failure_mark('s', secondary), name.c_str());
}

int StoryFileReader::read_count() {
  in_.set_context("count line");
  int n = in_.read_int("the point count");
  in_.expect(':', "':' after the point count");
  return n;
}

bool StoryFileReader::read_point(StoryLine& p) {
  if (!count_line_read_) {
    in_.read_line("the rest of the count line");
    count_line_read_ = true;
  }
  if (in_.at_end()) return false;
  in_.set_context("point " + std::to_string(++points_));
  p.disp = in_.read_float("the displacement");
  p.Q = in_.read_float("the shear");
  p.line = in_.line();
  p.rest = in_.read_line("the mark and member columns");
  return true;
}

namespace {

std::string shown_rest(const std::string& R) {
  std::string s = R;
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s.empty() ? "the line end" : "'" + s + "'";
}

}  // namespace

namespace {

// A point line kept for the figures: its mark and member columns only where it lists a failure.
void keep(const StoryLine& line, std::vector<StoryLine>& lines) {
  StoryLine& kept = lines.emplace_back();
  kept.disp = line.disp;
  kept.Q = line.Q;
  kept.line = line.line;
  size_t mark = line.rest.find_first_not_of(" \t\r\n");
  if (mark != std::string::npos && line.rest[mark] != '-') kept.rest = line.rest;
}

}  // namespace

std::vector<StoryPoint> read_story_curve(common::TextReader& in, std::vector<StoryLine>* lines,
                                         int* count) {
  StoryFileReader file(in);
  const int n = file.read_count();
  if (count != nullptr) *count = n;
  if (n < 2) in.fail("a point count of 2 or more", common::format("%d", n));

  std::vector<StoryPoint> curve;
  if (lines != nullptr && n > 0) lines->reserve(size_t(std::min(n, 1 << 20)));
  StoryLine line;
  for (int p = 1; p <= n; ++p) {
    if (!file.read_point(line)) {
      // Fewer point lines than the count: storysum's count also counts the pairs of members that
      // fail at the same displacement, so a whole curve may hold fewer lines; but a whole curve
      // always ends with its final step of zero shear. One that does not is cut short.
      if (curve.empty() || curve.back().Q != 0)
        common::stop_report(
            "\n%s:%d: expected point %d of the %d the count line gives, found end of file (the "
            "story curve is cut short: it does not end at zero shear)",
            in.name().c_str(), in.line(), p, n);
      break;
    }
    const std::string& R = line.rest;
    if (R.size() < 16)
      common::stop_report(
          "\n%s:%d: point %d: expected the mark and member columns after the shear, found %s",
          in.name().c_str(), line.line, p, shown_rest(R).c_str());
    curve.push_back(StoryPoint{line.disp, line.Q, R[7], R.substr(15)});
    if (lines != nullptr) keep(line, *lines);
  }
  if (lines != nullptr) {
    // the point lines after those used, as the file holds them; a file that cannot be read past
    // them keeps none (the figures then read it themselves and say why)
    try {
      while (file.read_point(line)) keep(line, *lines);
    } catch (const std::exception&) {
      lines->clear();
    }
  }
  if (curve.size() < 2)
    common::stop_report("\n%s:%d: expected a story curve of 2 points or more, found %zu",
                        in.name().c_str(), in.line(), curve.size());
  return curve;
}

namespace {

// A number of a point line as the reader takes it back: its text as the writer formats it
// ("%W.3f"), then the reader's conversion; nothing if that text would not read as a finite number.
// The text shows the digits N = |v| x 1000 rounded; the reader gives the float nearest to N / 1000
// (ties to even). double(N) / 1000 is the double nearest to it (N exact below 2^53, one correctly
// rounded division), and every point halfway between two floats is a double, so rounding that
// double to float gives the same float, except where the double lands on such a halfway point:
// there (and for large N) the text itself is formatted and read.
std::optional<float> as_read(float v, int width) {
  if (const std::optional<std::uint64_t> units = common::fixed_units(v, 3);
      units && *units < (std::uint64_t(1) << 53)) {
    const double d = double(*units) / 1000.0;
    const float f = static_cast<float>(d);
    bool halfway = false;
    if (double(f) != d && std::isfinite(f)) {
      const float g = std::nextafter(f, d > double(f) ? HUGE_VALF : -HUGE_VALF);
      halfway = d == (double(f) + double(g)) / 2;
    }
    if (std::isfinite(f) && !halfway) return std::signbit(v) ? -f : f;
  }
  std::string text;
  common::append_f(text, v, width, 3);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  std::optional<float> r = common::to_float(text.substr(first));
  if (r && !std::isfinite(*r)) return std::nullopt;
  return r;
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<std::vector<StoryPoint>> StoryCurveRecord::curve() const {
  if (count_ < 2 || count_ > INT_MAX) return std::nullopt;
  const size_t n = size_t(count_);
  std::vector<StoryPoint> curve;
  curve.reserve(std::min(n, lines_.size() + 1));
  curve.push_back(StoryPoint{0, 0, '-', " -----\n"});
  for (const Line& l : lines_) {
    if (curve.size() == n) break;
    const std::optional<float> disp = as_read(l.delta, 8), Q = as_read(l.Qsum, 10);
    if (!disp || !Q) return std::nullopt;
    if (l.kind == 0) {
      curve.push_back(StoryPoint{*disp, *Q, '-', " -----\n"});
      continue;
    }
    // the rest of the line as the reader cuts it: through the first line end, the white space
    // after it skipped before the next number
    std::string tail = "       ";
    tail += l.mark;
    tail += "        ";
    tail += l.name;
    if (l.kind == 2) tail += '\n';
    for (char c : tail)
      if (c == '\r' || c == '\0' || static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    const size_t end = tail.find('\n');
    if (end == std::string::npos) return std::nullopt;
    for (size_t i = end + 1; i < tail.size(); ++i)
      if (!is_space(tail[i])) return std::nullopt;
    tail.resize(end + 1);
    curve.push_back(StoryPoint{*disp, *Q, tail[7], tail.substr(15)});
  }
  // fewer lines than the count: whole only when it ends at zero shear
  if (curve.size() < n && curve.back().Q != 0) return std::nullopt;
  if (curve.size() < 2) return std::nullopt;
  return curve;
}

void StoryCurveRecord::write(common::OutputFile& f) const {
  write_count_line(f, count_);
  write_origin_line(f);
  for (const Line& l : lines_) {
    if (l.kind == 0)
      write_step_line(f, l.delta, l.Qsum);
    else if (l.kind == 1)
      write_failure_line(f, l.delta, l.Qsum, l.mark, l.name);
    else
      write_brick_wall_failure_line(f, l.delta, l.Qsum, l.name, l.mark == kSecondaryMark);
  }
}

void StoryCurveHandOver::write_files(common::Folder& folder) {
  if (written) return;
  written = true;
  for (const auto& [name, record] : curves) {
    std::unique_ptr<common::OutputFile> f = folder.create(name, common::OutputFile::result);
    record.write(*f);
    f->commit();
  }
}

}  // namespace formats

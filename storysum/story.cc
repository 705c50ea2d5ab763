#include "storysum/story.h"

#include <climits>
#include <cstdio>

#include "common/output.h"
#include "common/stop.h"

namespace storysum {
namespace {

// A literal of a read format: a blank or a line end skips any run of white space, every other
// character must come next.
void scan_literal(common::TextReader& r, const char* literal, const char* what) {
  for (const char* c = literal; *c != '\0'; ++c) {
    if (*c == ' ' || *c == '\n')
      r.skip_ws();
    else
      r.expect(*c, what);
  }
}

// Header "%c %d:": the member-kind character, which must be `kind` in either case, then the member
// count, at most `limit`. The kind is checked before the count is read, so a file of another kind
// is named as such whatever follows its first character.
int read_header(common::TextReader& r, char kind, int limit, const char* limit_message) {
  r.set_context("header");
  char c = r.read_char("the member-kind character");
  if (c != kind && c != kind - 'A' + 'a')
    common::stop("\nMember Type ERROR!! <%s>", r.name().c_str());
  int count = r.read_int("the member count");
  r.expect(':', "':' after the member count");
  if (count > limit) common::stop("%s", limit_message);
  return count;
}

// `num`, the number of like members the line stands for, and the colon after it.
float read_num(common::TextReader& r) {
  float num = r.read_float("num");
  r.expect(':', "':' after num");
  return num;
}

// The origin line (dropped) and points 1..n, " %f %f\n" each; the shears are stored multiplied by
// num and every stored point is echoed.
void read_points(common::TextReader& r, float num, float* D, float* Q, int n, std::FILE* log) {
  r.read_float("the origin displacement");
  r.read_float("the origin shear");
  r.skip_ws();
  for (int i = 1; i <= n; ++i) {
    std::string D_what = common::format("the displacement of point %d", i);
    std::string Q_what = common::format("the shear of point %d", i);
    D[i] = r.read_float(D_what.c_str());
    float Q_file = r.read_float(Q_what.c_str());
    r.skip_ws();
    Q[i] = static_cast<float>(double(num) * Q_file);
    std::fprintf(log, " %8.3f   %8.3f\n", double(D[i]), double(Q[i]));
  }
}

// The name text without its leading blanks and its line end, for messages.
std::string trimmed(const std::string& name) {
  size_t start = name.find_first_not_of(" \t");
  size_t end = name.find_last_not_of(" \t\r\n");
  return start == std::string::npos ? std::string() : name.substr(start, end - start + 1);
}

// The stepping counts the points of a curve from the origin forward, so a curve whose
// displacements go backwards (below zero, or below the point before) would be summed on segments
// that do not hold the story displacement. Such a curve is refused while its file is read; the
// member is named as the failure lines name it, TAG[index from 0].
void require_in_order(const common::TextReader& r, const char* tag, size_t index,
                      const std::string& name, const float* D, int n) {
  int i = first_point_out_of_order(D, n);
  if (i == 0) return;
  std::string member = common::format("%s[%zu]", tag, index);
  std::string text = trimmed(name);
  if (!text.empty()) member += " (" + text + ")";
  if (D[i] < 0)
    common::stop(
        "\nError! Member curve out of order in %s: %s: point %d at %.3f mm lies below zero.",
        r.name().c_str(), member.c_str(), i, double(D[i]));
  common::stop(
      "\nError! Member curve out of order in %s: %s: point %d at %.3f mm lies below point %d at "
      "%.3f mm.",
      r.name().c_str(), member.c_str(), i, double(D[i]), i - 1, double(D[i - 1]));
}

// Column and RC-wall law: secant from the origin below point 1, straight lines between the points,
// nothing from the failure point on. Returns the failures detected (0 or more); each is logged as
// "TAG[index from 0]".
template <class Record>
int sum_four_point(std::vector<Record>& table, const char* tag, float delta, float& Qsum,
                   std::FILE* log) {
  int nfail = 0;
  for (size_t j = 0; j < table.size(); ++j) {
    Record& m = table[j];
    int k = reached_points(m.D, 4, delta);
    if (k == 4) {  // delta has reached the failure displacement: the member carries nothing
      if (m.fail_index == kCarrying) {
        m.fail_index = kDetected;
        ++nfail;
        std::fprintf(log, "delta=%8.3f  %s[%d] fail index=%d\n", double(delta), tag, int(j),
                     m.fail_index);
      }
      continue;
    }
    // Only a curve whose displacements do not ascend can count its way onto an empty segment, and
    // such curves are refused when read; this keeps the division by zero out all the same.
    if (k > 0 && m.D[k + 1] == m.D[k])
      common::stop("\nError! Curve segment of zero length: %s[%d] points %d and %d at %.3f mm %s",
                   tag, int(j), k, k + 1, double(m.D[k]), m.name.c_str());
    Qsum = add_shear(Qsum, four_point_shear(m.D, m.Q, k, delta));
  }
  return nfail;
}

}  // namespace

void StorySum::run() {
  dialogue();
  open_files();
  write_log_header();
  if (with_columns()) read_columns();
  if (with_RC_walls()) read_RC_walls();
  if (with_brick_walls()) read_brick_walls();
  count_nsame();
  find_Dmax();
  write_sum_header();
  for (std::int64_t s = 1; s <= nstep; ++s) step();
  close_files();
}

void StorySum::dialogue() {
  name_ = console_.ask_word("\nInput file name:", "the input file name");
  RC_column_ = console_.ask_char("\nWith RC columns?(Y/N):", "the RC columns answer");
  RC_wall_ = console_.ask_char("\nWith RC walls?(Y/N):", "the RC walls answer");
  Brick_wall_ = console_.ask_char("\nWith Brick walls?(Y/N):", "the brick walls answer");
}

// The story curve file and the check log are created first, so that both exist, empty, when the
// story has no member kind at all.
void StorySum::open_files() {
  sum_ = std::make_unique<common::OutputFile>(common::file_name(name_, ".sum"));
  sck_ = std::make_unique<common::OutputFile>(common::file_name(name_, ".sck"));
  if (no(RC_column_) && no(RC_wall_) && no(Brick_wall_)) common::stop("\n No input file!!");
  if (with_columns()) cin_ = std::make_unique<common::TextReader>(common::file_name(name_, ".cin"));
  if (with_RC_walls())
    win_ = std::make_unique<common::TextReader>(common::file_name(name_, ".win"));
  if (with_brick_walls())
    bin_ = std::make_unique<common::TextReader>(common::file_name(name_, ".bin"));
}

void StorySum::write_log_header() {
  std::FILE* log = sck_->get();
  std::fputs("++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n", log);
  std::fprintf(log, "Summation of %s\n", name_.c_str());
  std::fprintf(log, " RC Column: %c\n", RC_column_);
  std::fprintf(log, " RC Wall: %c\n", RC_wall_);
  std::fprintf(log, " Brick Wall: %c\n", Brick_wall_);
}

// NAME.cin: header "C count:", then per column "num:SMindex:Section type" and the name text, the
// origin and four points, and "Failmode: %c   Fail position: %c".
void StorySum::read_columns() {
  std::FILE* log = sck_->get();
  common::TextReader& r = *cin_;
  std::fputs(" --------------------------------\n", log);
  std::fputs(" Columns:\n", log);
  int count =
      read_header(r, 'C', kMaxColumns, "\nColumn number exceeds the limit!! Please Fix Program.");
  r.skip_ws();
  for (int m = 1; m <= count; ++m) {
    r.set_context(common::format("member %d", m));
    ColumnRecord& c = columns_.emplace_back();
    float num = read_num(r);
    r.read_char("SMindex");
    r.expect(':', "':' after SMindex");
    r.read_char("the section type");
    c.name = r.read_line("the name text");
    std::fprintf(log, " %s", c.name.c_str());
    std::fputs("   0.000       0.000\n", log);
    read_points(r, num, c.D, c.Q, 4, log);
    scan_literal(r, "Failmode: ", "the mode line 'Failmode: '");
    c.Failmode = r.read_char("the failure mode");
    scan_literal(r, "   Fail position: ", "'Fail position: ' on the mode line");
    c.Fail_position = r.read_char("the failure position");
    r.skip_ws();
    std::fprintf(log, "  Failmode: %c   Fail position: %c\n\n", c.Failmode, c.Fail_position);
    if (c.D[4] < c.D[3]) common::stop("\nError! Delta-f < Delta-u :Member No. %d", m);
    require_in_order(r, "C", columns_.size() - 1, c.name, c.D, 4);
    r.skip_ws();
  }
}

// NAME.win: header "W count:hcode", then per wall "num:Shear-Mix index:" and the name text (section
// shape code first), the origin and four points, and "Failmode: %c".
void StorySum::read_RC_walls() {
  std::FILE* log = sck_->get();
  common::TextReader& r = *win_;
  std::fputs(" --------------------------------\n", log);
  std::fputs(" RC Walls:\n", log);
  int count =
      read_header(r, 'W', kMaxRCWalls, "\nRC Wall number exceeds the limit!! Please Fix Program.");
  r.read_char("the character after the member count");
  r.skip_ws();
  for (int m = 1; m <= count; ++m) {
    r.set_context(common::format("member %d", m));
    RCWallRecord& w = RC_walls_.emplace_back();
    float num = read_num(r);
    r.read_char("the Shear-Mix index");
    r.expect(':', "':' after the Shear-Mix index");
    w.name = r.read_line("the name text");
    std::fprintf(log, " %s", w.name.c_str());
    std::fputs("    0.000      0.000\n", log);
    read_points(r, num, w.D, w.Q, 4, log);
    scan_literal(r, "Failmode: ", "the mode line 'Failmode: '");
    w.Failmode = r.read_char("the failure mode");
    r.skip_ws();
    std::fprintf(log, "  Failmode: %c\n\n", w.Failmode);
    require_in_order(r, "RCW", RC_walls_.size() - 1, w.name, w.D, 4);
    r.skip_ws();
  }
}

// NAME.bin: header "B count:", then per wall "num:Laying index:Confinement index" and the name text
// (beginning with a blank), the origin and three points.
void StorySum::read_brick_walls() {
  std::FILE* log = sck_->get();
  common::TextReader& r = *bin_;
  std::fputs(" --------------------------------\n", log);
  std::fputs(" Brick Walls:\n", log);
  int count = read_header(r, 'B', kMaxBrickWalls,
                          "\nBrick Wall number exceeds the limit!! Please Fix Program.");
  r.skip_ws();
  for (int m = 1; m <= count; ++m) {
    r.set_context(common::format("member %d", m));
    BrickWallRecord& b = brick_walls_.emplace_back();
    float num = read_num(r);
    r.read_char("the Laying index");
    r.expect(':', "':' after the Laying index");
    b.Confinement_index = r.read_int("the Confinement index");
    b.name = r.read_line("the name text");
    std::fprintf(log, " %s", b.name.c_str());
    std::fputs("   0.000       0.000\n", log);
    read_points(r, num, b.D, b.Q, 3, log);
    require_in_order(r, "BW", brick_walls_.size() - 1, b.name, b.D, 3);
    r.skip_ws();
  }
}

void StorySum::count_nsame() {
  std::vector<float>
      Dfail;  // failure displacements: D_4 of columns and RC walls, D_3 of brick walls
  for (const ColumnRecord& c : columns_) Dfail.push_back(c.D[4]);
  for (const RCWallRecord& w : RC_walls_) Dfail.push_back(w.D[4]);
  for (const BrickWallRecord& b : brick_walls_) Dfail.push_back(b.D[3]);
  nsame = 0;
  for (size_t i = 0; i < Dfail.size(); ++i)
    for (size_t j = i + 1; j < Dfail.size(); ++j)
      if (Dfail[i] == Dfail[j]) ++nsame;
}

void StorySum::find_Dmax() {
  Dmax = 0;
  for (const ColumnRecord& c : columns_)
    if (c.D[4] > Dmax) Dmax = c.D[4];
  for (const RCWallRecord& w : RC_walls_)
    if (w.D[4] > Dmax) Dmax = w.D[4];
  for (const BrickWallRecord& b : brick_walls_)
    if (b.D[3] > Dmax) Dmax = b.D[3];
  // The step count must stay a countable number of 0.05 mm steps.
  if (!(double(Dmax) * 20 < INT_MAX))
    common::stop("\nError! Failure displacement %g mm is too large to be stepped.", double(Dmax));
  nstep = step_count(Dmax);
  // The count line writes nstep + nsame as the file's %d: a count beyond it is refused before
  // anything of the stepping is written.
  if (nstep + nsame > INT_MAX)
    common::stop(
        "\nError! Failure displacement %g mm is too large to be stepped: %lld steps and %lld pairs "
        "of members failed at the same displacement count %lld, beyond the story curve's count "
        "line (at most %d).",
        double(Dmax), static_cast<long long>(nstep), static_cast<long long>(nsame),
        static_cast<long long>(nstep + nsame), INT_MAX);
}

void StorySum::write_sum_header() {
  std::fprintf(sck_->get(), " Members failed at the same displacement: %lld\n",
               static_cast<long long>(nsame));
  std::fprintf(sum_->get(), "%lld:                   Fail Mode    Failed Member\n",
               static_cast<long long>(nstep + nsame));
  std::fputs("    0.000       0.000       -        -----\n", sum_->get());
}

void StorySum::step() {
  Qsum = 0;
  delta = next_delta(delta);
  if (with_columns()) sum_columns();
  if (with_RC_walls()) sum_RC_walls();
  if (with_brick_walls()) sum_brick_walls();
  if (delta >= Dmax) Qsum = 0;  // the final zero-shear line
  write_step();
}

void StorySum::sum_columns() { nfail_C = sum_four_point(columns_, "C", delta, Qsum, sck_->get()); }

void StorySum::sum_RC_walls() {
  nfail_RCW = sum_four_point(RC_walls_, "RCW", delta, Qsum, sck_->get());
}

// Brick walls: curved rise to the ultimate point, straight descent to the residual branch, flat
// residual branch up to and including the failure displacement; failure only beyond it.
void StorySum::sum_brick_walls() {
  nfail_BW = 0;
  for (size_t j = 0; j < brick_walls_.size(); ++j) {
    BrickWallRecord& b = brick_walls_[j];
    if (brick_wall_failed(b.D, delta)) {  // the wall carries nothing from here on
      if (b.fail_index == kCarrying) {
        b.fail_index = kDetected;
        ++nfail_BW;
        std::fprintf(sck_->get(), "delta=%8.3f  BW[%d] fail index=%d\n", double(delta), int(j),
                     b.fail_index);
      }
      continue;
    }
    Qsum = add_shear(Qsum, brick_wall_shear(b.D, b.Q, b.Confinement_index, delta));
  }
}

// One line per step, or one line per member failed in it (columns, RC walls, brick walls, each in
// table order). Column and RC-wall lines end with the name text's own line end; brick-wall lines
// add one more, so an empty line follows each.
void StorySum::write_step() {
  std::FILE* f = sum_->get();
  common::require_finite(Qsum, common::format("the story shear at %.3f mm", double(delta)));
  if (nfail_C == 0 && nfail_RCW == 0 && nfail_BW == 0) {
    std::fprintf(f, " %8.3f  %10.3f       -        -----\n", double(delta), double(Qsum));
    return;
  }
  for (ColumnRecord& c : columns_) {
    if (c.fail_index > kDetected) common::stop("\nError! Fail_C: %s", c.name.c_str());
    if (c.fail_index != kDetected) continue;
    std::fprintf(f, " %8.3f  %10.3f       %c        %s", double(delta), double(Qsum), c.Failmode,
                 c.name.c_str());
    c.fail_index = kListed;
  }
  for (RCWallRecord& w : RC_walls_) {
    if (w.fail_index > kDetected) common::stop("\nError! Fail_RCW: %s", w.name.c_str());
    if (w.fail_index != kDetected) continue;
    std::fprintf(f, " %8.3f  %10.3f       %c        %s", double(delta), double(Qsum), w.Failmode,
                 w.name.c_str());
    w.fail_index = kListed;
  }
  for (BrickWallRecord& b : brick_walls_) {
    if (b.fail_index > kDetected) common::stop("\nError! Fail_BW: %s", b.name.c_str());
    if (b.fail_index != kDetected) continue;
    std::fprintf(f, " %8.3f  %10.3f       %c        %s\n", double(delta), double(Qsum), 's',
                 b.name.c_str());
    b.fail_index = kListed;
  }
}

void StorySum::close_files() {
  cin_.reset();
  win_.reset();
  bin_.reset();
  sum_->close();
  sck_->close();
}

}  // namespace storysum

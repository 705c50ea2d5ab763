#include "storysum/story.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "common/output.h"
#include "common/plausibility.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/brick_curve.h"
#include "formats/column_curve.h"
#include "formats/story_file.h"
#include "formats/wall_curve.h"
#include "storysum/secondary_list.h"

namespace storysum {
namespace {

// Reads one member and echoes it to the check log; when the read stops part-way, the echo shows
// the member as far as it was read before the stop goes on.
template <class Read, class Echo>
void read_echoed(const Read& read, const Echo& echo) {
  try {
    read();
  } catch (...) {
    echo();
    throw;
  }
  echo();
}

// The shear of all `num` like members together: the file's shear of one times num, rounded once.
float times_num(float num, float Q) { return static_cast<float>(double(num) * Q); }

// A member's record from its curve as read: the name text, the displacements as written and the
// shears of all `num` like members together.
template <class Curve, class Record>
void take_curve(const Curve& c, Record& r) {
  r.name = c.name;
  r.present = c.num != 0;
  for (size_t i = 1; i < std::size(r.D); ++i) {
    r.D[i] = c.D[i];
    r.Q[i] = times_num(c.num, c.Q[i]);
  }
}

// The heading of a member table's echo in the check log: " Columns:".
void write_table_heading(common::OutputFile& log, const char* kind) {
  log.write(" --------------------------------\n");
  log.print(" %s:\n", kind);
}

// The points read so far, one line each, with the shears multiplied by num.
void echo_points(common::OutputFile& log, float num, const float* D, const float* Q, int n) {
  for (int i = 1; i <= n; ++i)
    log.print(" %8.3f   %8.3f\n", double(D[i]), double(times_num(num, Q[i])));
}

// The name text without its leading blanks and its line end, for messages.
using common::trimmed;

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
    common::stop_report(
        "\nError! Member curve out of order in %s: %s: point %d at %.3f mm lies below zero.",
        r.name().c_str(), member.c_str(), i, double(D[i]));
  common::stop_report(
      "\nError! Member curve out of order in %s: %s: point %d at %.3f mm lies below point %d at "
      "%.3f mm.",
      r.name().c_str(), member.c_str(), i, double(D[i]), i - 1, double(D[i - 1]));
}

// Text after the last member that the header's count leaves out is not read: most likely the
// count was not raised when members were added, so it is told.
void warn_members_left_out(common::Console& console, common::TextReader& r, int count) {
  if (r.at_end()) return;
  console.warn(common::format(
      "%s: the header counts %d member%s; line %d starts a %s: it is not read", r.name().c_str(),
      count, count == 1 ? "" : "s", r.line(), common::ordinal(count + 1).c_str()));
}

// Column and RC-wall law: secant from the origin below point 1, straight lines between the points,
// nothing from the failure point on. Visits the members still carrying (`carrying`, table order)
// and drops each whose failure it detects. Returns the failures detected (0 or more); each is
// logged as "TAG[index from 0]".
template <class Record>
int sum_four_point(std::vector<Record>& table, Carrying& carrying, const char* tag, float delta,
                   float& Qsum, common::OutputFile& log) {
  int nfail = 0;
  size_t kept = 0;
  float Q = Qsum;  // a local sum: the running sum is a chain of roundings, kept in a register
  for (std::uint32_t j : carrying) {
    Record& m = table[j];
    int k = reached_points(m.D, 4, delta);
    if (k == 4) {  // delta has reached the failure displacement: the member carries nothing
      m.fail_index = kDetected;
      ++nfail;
      log.print("delta=%8.3f  %s[%d] fail index=%d\n", double(delta), tag, int(j), m.fail_index);
      continue;
    }
    carrying[kept++] = j;
    // Only a curve whose displacements do not ascend can count its way onto an empty segment, and
    // such curves are refused when read; this keeps the division by zero out all the same.
    if (k > 0 && m.D[k + 1] == m.D[k])
      common::stop_report(
          "\nError! Curve segment of zero length: %s[%d] points %d and %d at %.3f mm %s", tag,
          int(j), k, k + 1, double(m.D[k]), m.name.c_str());
    Q = add_shear(Q, four_point_shear(m.D, m.Q, k, delta));
  }
  Qsum = Q;
  carrying.resize(kept);
  return nfail;
}

// A member file's header counts more members than a table holds: the dialogue's message as it
// stands, and on the command line the count and the limit.
[[noreturn]] void over_limit(const char* kind, int n, int limit, const char* members,
                             const common::TextReader& in) {
  throw common::Stop(common::format("\n%s number exceeds the limit!! Please Fix Program.", kind))
      .on_command_line(
          common::format("%s: %s number exceeds the limit!! %d %s, at most %d in a story",
                         in.name().c_str(), kind, n, members, limit));
}

// Every member of a table, in table order: all carry at the start. A line of num 0 stands for no
// member: it adds no shear and never fails, so it is left out of the stepping.
template <class Record>
Carrying all_of(const std::vector<Record>& table) {
  Carrying c;
  for (size_t j = 0; j < table.size(); ++j)
    if (table[j].present) c.push_back(static_cast<std::uint32_t>(j));
  return c;
}

}  // namespace

void StorySum::run() {
  dialogue();
  open_inputs();
  const std::string sum = common::file_name(name_, ".sum"), sck = common::file_name(name_, ".sck");
  if (hand_over_ != nullptr)
    record_ = &(hand_over_->curves[sum] = formats::StoryCurveRecord{});
  else
    sum_ = folder_.create(sum, common::OutputFile::result);
  sck_ = folder_.create(sck, common::OutputFile::log);
  common::with_check_logs({&*sck_}, [&] {
    write_log_header();
    if (with_columns()) read_columns();
    if (with_RC_walls()) read_RC_walls();
    if (with_brick_walls()) read_brick_walls();
    if (secondary_ != nullptr) mark_secondary();
    count_nsame();
    find_Dmax();
    carrying_C_ = all_of(columns_);
    carrying_RCW_ = all_of(RC_walls_);
    carrying_BW_ = all_of(brick_walls_);
    write_sum_header();
    for (std::int64_t s = 1; s <= nstep; ++s) step();
    if (secondary_ != nullptr) warn_large_secondary();
    close_files();
  });
  sck_->commit();
}

void StorySum::dialogue() {
  name_ = common::base_name(folder_, console_.ask_word("\nInput file name:", "the input file name"),
                            {".cin", ".win", ".bin"});
  RC_column_ = console_.ask_char("\nWith RC columns?(Y/N):", "the RC columns answer");
  RC_wall_ = console_.ask_char("\nWith RC walls?(Y/N):", "the RC walls answer");
  Brick_wall_ = console_.ask_char("\nWith Brick walls?(Y/N):", "the brick walls answer");
}

// Everything the run needs is there before an output file is opened, so that a run that cannot
// start leaves the story curve and the check log of an earlier run as they were.
void StorySum::open_inputs() {
  if (no(RC_column_) && no(RC_wall_) && no(Brick_wall_)) common::stop("\n No input file!!");
  auto open = [&](std::unique_ptr<common::TextReader>& in, const char* ext) {
    in = folder_.open(common::file_name(name_, ext));
  };
  if (with_columns()) open(cin_, ".cin");
  if (with_RC_walls()) open(win_, ".win");
  if (with_brick_walls()) open(bin_, ".bin");
}

void StorySum::write_log_header() {
  common::OutputFile& log = *sck_;
  log.write("++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n");
  log.print("Summation of %s\n", name_.c_str());
  log.print(" RC Column: %c\n", RC_column_);
  log.print(" RC Wall: %c\n", RC_wall_);
  log.print(" Brick Wall: %c\n", Brick_wall_);
}

// NAME.cin, the column member curve file of colqd: each column echoed as read, its curve checked.
void StorySum::read_columns() {
  common::OutputFile& log = *sck_;
  write_table_heading(log, "Columns");
  formats::ColumnCurveReader reader(*cin_);
  int count = reader.read_header([this](int n) {
    if (n > kMaxColumns) over_limit("Column", n, kMaxColumns, "columns", *cin_);
  });
  for (int m = 1; m <= count; ++m) {
    formats::ColumnCurve c;
    read_echoed([&] { reader.read_member(m, c); },
                [&] {
                  if (c.has_name) log.print(" %s   0.000       0.000\n", c.name.c_str());
                  echo_points(log, c.num, c.D, c.Q, c.points);
                  if (c.has_mode)
                    log.print("  Failmode: %c   Fail position: %c\n\n", c.Failmode,
                              c.Fail_position);
                });
    ColumnRecord& r = columns_.emplace_back();
    take_curve(c, r);
    r.Failmode = c.Failmode;
    r.Fail_position = c.Fail_position;
    if (r.D[4] < r.D[3]) common::stop("\nError! Delta-f < Delta-u :Member No. %d", m);
    require_in_order(*cin_, "C", columns_.size() - 1, r.name, r.D, 4);
  }
  warn_members_left_out(console_, *cin_, count);
}

// NAME.win, the RC-wall member curve file of wallqd: each wall echoed as read, its curve checked.
void StorySum::read_RC_walls() {
  common::OutputFile& log = *sck_;
  write_table_heading(log, "RC Walls");
  formats::WallCurveReader reader(*win_);
  int count = reader.read_header([this](int n) {
    if (n > kMaxRCWalls) over_limit("RC Wall", n, kMaxRCWalls, "RC walls", *win_);
  });
  for (int m = 1; m <= count; ++m) {
    formats::WallCurve w;
    read_echoed([&] { reader.read_member(m, w); },
                [&] {
                  if (w.has_name) log.print(" %s    0.000      0.000\n", w.name.c_str());
                  echo_points(log, w.num, w.D, w.Q, w.points);
                  if (w.has_mode) log.print("  Failmode: %c\n\n", w.Failmode);
                });
    RCWallRecord& r = RC_walls_.emplace_back();
    take_curve(w, r);
    r.Failmode = w.Failmode;
    require_in_order(*win_, "RCW", RC_walls_.size() - 1, r.name, r.D, 4);
  }
  warn_members_left_out(console_, *win_, count);
}

// NAME.bin, the brick-wall member curve file of brickqd: each wall echoed as read, its curve
// checked.
void StorySum::read_brick_walls() {
  common::OutputFile& log = *sck_;
  write_table_heading(log, "Brick Walls");
  formats::BrickWallCurveReader reader(*bin_);
  int count = reader.read_header([this](int n) {
    if (n > kMaxBrickWalls) over_limit("Brick Wall", n, kMaxBrickWalls, "brick walls", *bin_);
  });
  for (int m = 1; m <= count; ++m) {
    formats::BrickWallCurve b;
    read_echoed([&] { reader.read_member(m, b); },
                [&] {
                  if (b.has_name) log.print(" %s   0.000       0.000\n", b.name.c_str());
                  echo_points(log, b.num, b.D, b.Q, b.points);
                });
    BrickWallRecord& r = brick_walls_.emplace_back();
    take_curve(b, r);
    r.Confinement_index = b.Confinement_index;
    require_in_order(*bin_, "BW", brick_walls_.size() - 1, r.name, r.D, 3);
  }
  warn_members_left_out(console_, *bin_, count);
}

void StorySum::count_nsame() {
  // failure displacements: D_4 of columns and RC walls, D_3 of brick walls; a line of num 0
  // stands for no member and never fails
  std::vector<float> Dfail;
  for (const ColumnRecord& c : columns_)
    if (c.present) Dfail.push_back(c.D[4]);
  for (const RCWallRecord& w : RC_walls_)
    if (w.present) Dfail.push_back(w.D[4]);
  for (const BrickWallRecord& b : brick_walls_)
    if (b.present) Dfail.push_back(b.D[3]);
  nsame = 0;
  for (size_t i = 0; i < Dfail.size(); ++i)
    for (size_t j = i + 1; j < Dfail.size(); ++j)
      if (Dfail[i] == Dfail[j]) ++nsame;
}

void StorySum::find_Dmax() {
  Dmax = 0;
  std::string member;  // the member whose failure displacement Dmax is: "C[0] (C1 exterior)"
  auto take = [&](float Dfail, const char* tag, size_t j, const std::string& name) {
    if (Dfail <= Dmax) return;
    Dmax = Dfail;
    member = common::format("%s[%zu]", tag, j);
    std::string text = common::escaped_controls(trimmed(name));
    if (!text.empty()) member += " (" + text + ")";
  };
  for (size_t j = 0; j < columns_.size(); ++j) take(columns_[j].D[4], "C", j, columns_[j].name);
  for (size_t j = 0; j < RC_walls_.size(); ++j)
    take(RC_walls_[j].D[4], "RCW", j, RC_walls_[j].name);
  for (size_t j = 0; j < brick_walls_.size(); ++j)
    take(brick_walls_[j].D[3], "BW", j, brick_walls_[j].name);
  // No real story is stepped that far (10 million steps of 0.05 mm are 500 m): such a displacement
  // comes from a length typed in the wrong unit, and its curve would fill the disk. It is refused
  // before anything of the story curve is written.
  const double steps = std::trunc(double(Dmax) * 20) + 1;
  if (!(steps <= kMaxSteps))
    common::stop_report(
        "\nError! Failure displacement %g mm of %s is too large to be stepped: %.0f steps of 0.05 "
        "mm, beyond the %lld lines a story curve may hold.",
        double(Dmax), member.c_str(), steps, static_cast<long long>(kMaxSteps));
  nstep = step_count(Dmax);
}

void StorySum::write_sum_header() {
  sck_->print(" Members failed at the same displacement: %lld\n", static_cast<long long>(nsame));
  if (record_ != nullptr) {
    record_->count_line(nstep + nsame);
    return;
  }
  formats::write_count_line(*sum_, nstep + nsame);
  formats::write_origin_line(*sum_);
}

void StorySum::step() {
  Qsum = 0;
  delta = next_delta(delta);
  if (with_columns()) sum_columns();
  if (with_RC_walls()) sum_RC_walls();
  if (with_brick_walls()) sum_brick_walls();
  if (delta >= Dmax) Qsum = 0;  // the final zero-shear line
  if (Qsum > Qu) Qu = Qsum;
  write_step();
}

void StorySum::sum_columns() {
  nfail_C = sum_four_point(columns_, carrying_C_, "C", delta, Qsum, *sck_);
}

void StorySum::sum_RC_walls() {
  nfail_RCW = sum_four_point(RC_walls_, carrying_RCW_, "RCW", delta, Qsum, *sck_);
}

// Brick walls: curved rise to the ultimate point, straight descent to the residual branch, flat
// residual branch up to and including the failure displacement; failure only beyond it.
void StorySum::sum_brick_walls() {
  nfail_BW = 0;
  size_t kept = 0;
  float Q = Qsum;  // a local sum, as in the column and RC-wall passes
  for (std::uint32_t j : carrying_BW_) {
    BrickWallRecord& b = brick_walls_[j];
    if (brick_wall_failed(b.D, delta)) {  // the wall carries nothing from here on
      b.fail_index = kDetected;
      ++nfail_BW;
      sck_->print("delta=%8.3f  BW[%d] fail index=%d\n", double(delta), int(j), b.fail_index);
      continue;
    }
    carrying_BW_[kept++] = j;
    Q = add_shear(Q, brick_wall_shear(b.D, b.Q, b.Confinement_index, delta));
  }
  Qsum = Q;
  carrying_BW_.resize(kept);
}

// One line per step, or one line per member failed in it (columns, RC walls, brick walls, each in
// table order). Column and RC-wall lines end with the name text's own line end; brick-wall lines
// add one more, so an empty line follows each.
void StorySum::write_step() {
  if (!std::isfinite(Qsum))  // the message is made only when it is needed
    common::require_finite(Qsum, common::format("the story shear at %.3f mm", double(delta)));
  if (nfail_C == 0 && nfail_RCW == 0 && nfail_BW == 0) {
    if (record_ != nullptr)
      record_->step_line(delta, Qsum);
    else
      formats::write_step_line(*sum_, delta, Qsum);
    return;
  }
  auto failure = [&](char mark, const std::string& name) {
    if (record_ != nullptr)
      record_->failure_line(delta, Qsum, mark, name);
    else
      formats::write_failure_line(*sum_, delta, Qsum, mark, name);
  };
  for (ColumnRecord& c : columns_) {
    if (c.fail_index > kDetected) throw common::Stop("\nError! Fail_C: " + c.name);
    if (c.fail_index != kDetected) continue;
    failure(formats::failure_mark(c.Failmode, c.secondary), c.name);
    c.fail_index = kListed;
  }
  for (RCWallRecord& w : RC_walls_) {
    if (w.fail_index > kDetected) throw common::Stop("\nError! Fail_RCW: " + w.name);
    if (w.fail_index != kDetected) continue;
    failure(formats::failure_mark(w.Failmode, w.secondary), w.name);
    w.fail_index = kListed;
  }
  for (BrickWallRecord& b : brick_walls_) {
    if (b.fail_index > kDetected) throw common::Stop("\nError! Fail_BW: " + b.name);
    if (b.fail_index != kDetected) continue;
    if (record_ != nullptr)
      record_->brick_wall_failure_line(delta, Qsum, b.name, b.secondary);
    else
      formats::write_brick_wall_failure_line(*sum_, delta, Qsum, b.name, b.secondary);
    b.fail_index = kListed;
  }
}

// The story's entries of the secondary list, checked against its member tables: a kind the story
// is summed without, a member beyond its table, or every member of the story marked, stops.
void StorySum::mark_secondary() {
  const SecondaryList& list = *secondary_;
  for (const SecondaryEntry& e : list.entries) {
    if (e.story != name_) continue;
    const bool read = e.kind == MemberKind::column ? with_columns()
                      : e.kind == MemberKind::wall ? with_RC_walls()
                                                   : with_brick_walls();
    if (!read)
      refuse_entry(
          list, e, "kind",
          common::format("story %s is summed without %s", name_.c_str(), kind_plural(e.kind)));
  }
  auto mark = [&](auto& table, MemberKind kind, int points) {
    const std::vector<bool> m = marked_members(list, name_, kind, int(table.size()));
    for (size_t j = 0; j < table.size(); ++j) {
      auto& r = table[j];
      r.secondary = m[j];
      if (!r.secondary) continue;
      float peak = 0;
      for (int i = 1; i <= points; ++i)
        if (r.Q[i] > peak) peak = r.Q[i];
      marked_.push_back({name_, kind, int(j) + 1, common::trimmed(r.name), peak});
    }
  };
  mark(columns_, MemberKind::column, 4);
  mark(RC_walls_, MemberKind::wall, 4);
  mark(brick_walls_, MemberKind::brick, 3);
  auto all_marked = [](const auto& table) {
    for (const auto& m : table)
      if (!m.secondary) return false;
    return true;
  };
  const size_t members = columns_.size() + RC_walls_.size() + brick_walls_.size();
  if (members > 0 && all_marked(columns_) && all_marked(RC_walls_) && all_marked(brick_walls_))
    common::stop_report(
        "\nError! %s marks every member of story %s secondary: at least one member must govern "
        "the building's calculation.",
        list.file.c_str(), name_.c_str());
}

// A secondary member whose curve rises above a quarter of the story's Qu (its largest shear) is
// told: a member that large is rarely secondary.
void StorySum::warn_large_secondary() {
  for (const SecondaryMember& m : marked_) {
    if (!(Qu > 0 && double(m.peak) > 0.25 * double(Qu))) continue;
    const char* ext = m.kind == MemberKind::column ? ".cin"
                      : m.kind == MemberKind::wall ? ".win"
                                                   : ".bin";
    console_.warn(common::format(
        "%s: %s is marked secondary in %s but carries up to %.1f kN, %.0f %% of the story's Qu "
        "of %.1f kN: a member that large is rarely secondary",
        common::file_name(name_, ext).c_str(), common::member_label(m.position, m.title).c_str(),
        secondary_->file.c_str(), double(m.peak), 100 * double(m.peak) / double(Qu), double(Qu)));
  }
}

// The member curve files, then the story curve, put in place of an earlier one; the check log
// last.
void StorySum::close_files() {
  cin_.reset();
  win_.reset();
  bin_.reset();
  sck_->flush();
  if (sum_) sum_->commit();
}

}  // namespace storysum

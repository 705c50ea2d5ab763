/*
 * Takes a wall input file through to its curve file and check log. run() reads the header and then
 * passes each member through member(), which reads and checks its lines, scales the strengths if
 * factors are set, reads the segments and runs the four stages. One record w_ and one section sec_
 * serve the members in turn, so a step sees what the steps before it left there. The curve file is
 * committed only after the last member and the end-of-file check.
 */
#include "wallqd/wall.h"

#include <cmath>

#include "common/output.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/wall_curve.h"

namespace wallqd {

// The references in_, win_ and wck_ bind to what the pointers own, so the pointers must stay
// declared ahead of them in the class: initialisation follows the declaration order, not this
// list.
WallRun::WallRun(const std::string& base, common::Console& console, common::Folder& folder)
    : dialogue_(console),
      console_(console.out()),
      in_file_(folder.open(common::file_name(base, ".wal"))),
      win_file_(folder.create(common::file_name(base, ".win"), common::OutputFile::result)),
      wck_file_(folder.create(common::file_name(base, ".wck"), common::OutputFile::log)),
      in_(*in_file_),
      win_(*win_file_),
      wck_(*wck_file_) {}

void WallRun::run() {
  common::with_check_logs({&wck_}, [&] {
    read_header();
    for (int i = 1; i <= member_count_; ++i) member(i);
    check_end_of_file();
    dialogue_.warn_not_utf8(in_);
    wck_.flush();
    win_.commit();  // a curve file that cannot be completed is told in the check log too
  });
  // A stop inside the block passes on to the caller, so this commit is reached only after a
  // complete run.
  wck_.commit();
}

void WallRun::read_header() {
  in_.set_context("header");
  member_type_ = in_.read_char("member type");
  in_.skip_ws();
  member_count_ = in_.read_int("member count");
  in_.expect(':', "':' after the member count");
  hcode_ = in_.read_char("hcode");
  // Taken before skip_ws(), which may move on to a later line, so that check_header() names the
  // line hcode stands on.
  const int hcode_line = in_.line();
  in_.skip_ws();
  // Written before the member type is checked; a wrong type stops short of the commit in run(),
  // which leaves an earlier curve file as it was.
  formats::write_wall_header(win_, member_type_, member_count_, hcode_);
  if (member_type_ != 'W' && member_type_ != 'w') common::stop("\nMember Type ERROR!!");
  check_header(hcode_line);
}

std::string WallRun::context() const { return common::member_label(i_, w_.title); }

void WallRun::member(int i) {
  i_ = i;
  position_ = 0;
  read_member_lines(i);
  decode_shape();
  check_member_lines();
  // Scaling comes after check_member_lines(), which therefore judges the strengths as read, and
  // before write_member_block(), which logs the scaled ones.
  if (factors_) {
    const common::StrengthFactors f = factors_(i);
    w_.fcp = common::scaled(w_.fcp, f.concrete);
    for (float* s : {&w_.wfy, &w_.wfu, &w_.cfy, &w_.cfu, &w_.cfyh})
      *s = common::scaled(*s, f.steel);
  }
  write_member_block();
  for (int p = 0; p < sec_.Section_number; ++p) {
    in_.set_context(context() + common::format(" section[%d]", p + 1));
    // The type comes from the decoded shape code, so "O--" reads a column block and then a panel
    // block.
    if (sec_.type[p] == 'C')
      boundary_column(p);
    else
      wall_panel(p);
  }
  check_ties();
  in_.skip_ws();
  std::fprintf(console_, "\n%s", common::escaped_controls(w_.title).c_str());
  // write_curve() takes its points from w_, so it must follow all four stages.
  material();
  cracking();
  yielding_ultimate();
  failing();
  write_curve();
  wck_.write("\n");
}

void WallRun::read_member_lines(int i) {
  in_.set_context(common::format("member %d", i));
  w_.num = in_.read_int("num");
  in_.expect(':', "':' after num");
  w_.Shear_Mix = in_.read_char("Shear-Mix index");
  lines_.Shear_Mix = in_.line();
  in_.expect(':', "':' after the Shear-Mix index");
  w_.shape = in_.read_word("Section shape");
  w_.title = in_.read_line("title");
  // From here messages carry this member's title; until it was read, w_.title still held the one
  // before.
  in_.set_context(context());

  // The shape code decides how many strengths follow, before it is decoded.
  w_.fcp = in_.read_float("fcp", lines_.fcp);
  w_.wfy = in_.read_float("wfy", lines_.wfy);
  w_.wfu = in_.read_float("wfu", lines_.wfu);
  // A plain panel has three strengths and other codes six. An unknown code also reads six here and
  // is stopped later by decode_shape().
  if (w_.shape != "---") {
    w_.cfy = in_.read_float("cfy", lines_.cfy);
    w_.cfu = in_.read_float("cfu", lines_.cfu);
    w_.cfyh = in_.read_float("cfyh", lines_.cfyh);
  }
  in_.skip_ws();
  w_.Hn = in_.read_float("Hn", lines_.Hn);
  w_.H = in_.read_float("H", lines_.H);
  w_.N = in_.read_float("N");
  w_.ss = in_.read_float("ss", lines_.ss);
  in_.skip_ws();
}

// Turns the code into segment types by position: "O-O" gives C, W, C and Section_number 3. Entries
// past Section_number are not cleared here, so loops over the types must end at that number.
void WallRun::decode_shape() {
  struct Shape {
    const char* code;
    const char* types;
  };
  static const Shape kShapes[] = {
      {"---", "W"}, {"O--", "CW"}, {"--O", "WC"}, {"O-O", "CWC"}, {"-O-", "WCW"}};
  for (const Shape& s : kShapes) {
    if (w_.shape != s.code) continue;
    sec_.Section_number = 0;
    for (const char* t = s.types; *t != '\0'; ++t) sec_.type[sec_.Section_number++] = *t;
    return;
  }
  // the title appended whole: a NUL byte in it does not cut the message short
  throw common::Stop("\nSection Shape ERROR!! [" + w_.shape + "] " + w_.title);
}

void WallRun::write_member_block() {
  wck_.write("++++++++++++++++++++++++++++++++++++++++++++++++++++\n");
  wck_.write(w_.title.c_str());
  wck_.print(" Shear-Mix index:(%c)  Section shape:(%s)  Section number: %d\n", w_.Shear_Mix,
             w_.shape.c_str(), sec_.Section_number);
  wck_.print(" fcp=%.1f  wfy=%.1f  wfu=%.1f  cfy=%.1f  cfu=%.1f  cfyh=%.1f\n", double(w_.fcp),
             double(w_.wfy), double(w_.wfu), double(w_.cfy), double(w_.cfu), double(w_.cfyh));
  wck_.print(" Hn=%.1f  H=%.1f  N=%.2f  ss=%.2f\n", double(w_.Hn), double(w_.H), double(w_.N),
             double(w_.ss));
}

void WallRun::write_curve() {
  struct Point {
    const char* name;
    float D, Q;
  };
  // Without a yield point the ultimate point is written twice, which keeps the curve at four
  // points.
  const bool yields = w_.has_yield_point();
  const Point points[4] = {
      {"cracking point", w_.Dcr, w_.Qcr},
      {"yielding point", yields ? w_.Dy : w_.Du, yields ? w_.Qfy : w_.Qu},
      {"ultimate point", w_.Du, w_.Qu},
      {"failure point", w_.Df, w_.Qf},
  };
  // Every value is checked before the member's lines are written, so a member is written whole
  // or not at all.
  std::string who = " of " + context();
  for (const Point& pt : points) {
    // Checked in the units of the curve file, mm and kN: 1.5 cm becomes 15 and 200000 kgf becomes
    // 1960. The products are doubles, so a finite float cannot overflow here.
    common::require_finite(double(pt.D) * 10,
                           std::string("the displacement of the ") + pt.name + who);
    common::require_finite(double(pt.Q) * 9.8 * 0.001,
                           std::string("the shear of the ") + pt.name + who);
  }
  const float D[4] = {points[0].D, points[1].D, points[2].D, points[3].D};
  const float Q[4] = {points[0].Q, points[1].Q, points[2].Q, points[3].Q};
  const std::string what[4] = {points[0].name + who, points[1].name + who, points[2].name + who,
                               points[3].name + who};
  formats::write_wall_member(win_, w_.num, w_.Shear_Mix, w_.shape, w_.title.c_str(), D, Q, what,
                             w_.Failmode);
}

}  // namespace wallqd

#include "colqd/column.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "colqd/biaxial_list.h"
#include "common/stop.h"
#include "common/text.h"
#include "formats/column_curve.h"
#include "mechanics/engineering.h"

namespace colqd {

Column::Column(const std::string& base, char biaxial, common::Console& console,
               common::Folder& folder)
    : con_(console.out()), console_(&console), folder_(&folder), biaxial_(biaxial) {
  col_ = folder.open(common::file_name(base, ".col"));
  cin_ = folder.create(common::file_name(base, ".cin"), common::OutputFile::result);
  cck_ = folder.create(common::file_name(base, ".cck"), common::OutputFile::log);
  biax_ = common::file_name(base, ".biax");
}

// The members named by NAME.biax, when there is one.
void Column::read_biaxial_list() {
  listed_.clear();
  if (!folder_->exists(biax_)) return;
  listed_ = biaxial_members(colqd::read_biaxial_list(*folder_->open(biax_)), count_, biax_);
}

bool Column::listed() const { return member_ < int(listed_.size()) && listed_[size_t(member_)]; }

bool Column::is(char smindex) const {
  return std::toupper(static_cast<unsigned char>(rec.SMindex)) == smindex;
}

int Column::yield_bar() const {
  int y = 0;
  for (int i = 1; i < nbars; ++i)
    if (bars[i].pos >= bars[i - 1].pos) y = i;
  return y;
}

bool Column::T_section() const { return rec.Section_type == 'T' || rec.Section_type == 't'; }

// The member curve file is put in place only when every member has been computed; the check log
// is written as the run goes and, after a stop, ends with the stop's message. The files close in
// the order input, member curve file, check log.
void Column::run() {
  common::with_check_logs({cck_.get()}, [&] {
    count_ = read_header();
    read_biaxial_list();
    for (int i = 1; i <= count_; ++i) {
      read_member(i);
      check_member();
      if (factors_) {
        const common::StrengthFactors f = factors_(i);
        rec.fcp = common::scaled(rec.fcp, f.concrete);
        rec.fy = common::scaled(rec.fy, f.steel);
        rec.fu = common::scaled(rec.fu, f.steel);
        rec.fyh = common::scaled(rec.fyh, f.steel);
      }
      std::fputs("\n", con_);
      const std::string shown = common::escaped_controls(rec.title);
      std::fwrite(shown.data(), 1, shown.size(), con_);
      write_member_input();
      factors();
      if (biaxial() && !is('S')) {
        biaxial_member();
      } else {
        cracking();
        yielding_ultimate();
        deformations();
      }
      failure();
      p_delta();
      write_curve();
      cck_->write("\n");
    }
    check_end_of_file();
    console_->warn_not_utf8(*col_);
    col_.reset();
    cck_->flush();
    cin_->commit();
  });
  cck_->commit();
}

// Header "%c %d:" then white space; the member curve file repeats it before the type is tested.
int Column::read_header() {
  col_->set_context("header");
  char type = col_->read_char("the member type");
  col_->skip_ws();
  int count = col_->read_int("the member count");
  col_->expect(':', "':' after the member count");
  col_->skip_ws();
  formats::write_column_header(*cin_, type, count);
  if (type != 'C' && type != 'c') common::stop("\nMember Type ERROR!!");
  return count;
}

// One member of the column input file: the member line, the material, section and hoop numbers, and
// the bar groups " *G", then per group " pos k)" and k bar numbers.
void Column::read_member(int i) {
  member_ = i;
  common::TextReader& in = *col_;
  in.set_context(common::format("member %d", i));
  MemberLines& L = lines_;
  rec.num = in.read_int("num (the number of like columns)");
  L.member = in.line();
  in.expect(':', "':' after num");
  rec.SMindex = in.read_char("SMindex");
  in.expect(':', "':' after SMindex");
  rec.Section_type = in.read_char("the section type");
  rec.title = in.read_line("the member title");
  in.set_context(member_label());

  // the line of each number is kept for the plausibility messages
  char type = rec.Section_type;
  bool R = type == 'R' || type == 'r', T = type == 'T' || type == 't';
  if (R || T) {
    rec.fcp = in.read_float("fcp");
    L.fcp = in.line();
    rec.fy = in.read_float("fy");
    L.fy = in.line();
    rec.fu = in.read_float("fu");
    L.fu = in.line();
    rec.fyh = in.read_float("fyh");
    L.fyh = in.line();
    if (T) in.read_float("the fifth material number");  // a T section's, read and not used
    in.skip_ws();
  }
  if (!R && !T) common::stop("\n Section Type ERROR!! member(%d)", i);
  rec.b = in.read_float("b");
  L.b = in.line();
  rec.h = in.read_float("h");
  L.h = in.line();
  rec.dp = in.read_float("dp");
  L.dp = in.line();
  rec.H = in.read_float("H");
  L.H = in.line();
  rec.N = in.read_float("N");
  L.N = in.line();
  if (T) {
    rec.wall_length = in.read_float("wall length");
    L.wall_length = in.line();
    rec.wall_width = in.read_float("wall width");
    L.wall_width = in.line();
  }
  in.skip_ws();
  rec.nh = in.read_float("nh");
  rec.She = in.read_float("She");
  L.She = in.line();
  rec.Shm = in.read_float("Shm");
  L.Shm = in.line();
  rec.numh_b = in.read_float("numh_b");
  rec.numh_h = in.read_float("numh_h");
  L.numh_h = in.line();
  if (T) {
    rec.Ss_w = in.read_float("Ss_w");
    L.Ss_w = in.line();
    rec.ns_w = in.read_float("ns_w");
  }
  in.skip_ws();

  in.skip_ws();
  in.expect('*', "'*' before the number of bar groups");
  int groups = in.read_int("the number of bar groups");
  L.groups = in.line();
  L.group.clear();
  in.skip_ws();
  nbars = 0;
  auto add_bar = [&](float As, float pos) {
    if (nbars == static_cast<int>(bars.size())) bars.emplace_back();
    bars[nbars].As = As;
    bars[nbars].pos = pos;
    ++nbars;
  };
  for (int g = 1; g <= groups; ++g) {
    // the labels get the group's number only in the message of a read that fails
    try {
      float pos = in.read_float("the depth of bar group");
      L.group.push_back({in.line(), pos});
      int k = in.read_int("the bar count of group");
      in.expect(')', "')' after the bar count");
      for (int j = 0; j < k; ++j) {
        float bar_number = in.read_float("a bar number");
        add_bar(float(mechanics::kBarArea * bar_number * bar_number), pos);
      }
      in.skip_ws();
    } catch (const common::Stop& e) {
      throw in_group(e, g);
    }
  }
  in.skip_ws();

  rec.d = float(double(rec.h) - rec.dp);
  if (T) {
    // the wall's vertical bars lumped into one bar at mid-depth
    add_bar(float(double(rec.wall_length) / rec.Ss_w * rec.ns_w * rec.ns_w * mechanics::kBarArea),
            float(double(rec.h) * 0.5));
  }
  // a section without longitudinal bars has no yield bar and no plastic centroid (a T section
  // always has its lumped wall bar)
  if (nbars == 0) common::stop_report("\n ERROR!! No longitudinal bars in member(%d)", i);
}

void Column::write_member_input() {
  const ColumnRecord& r = rec;
  common::OutputFile& ck = *cck_;
  ck.write("++++++++++++++++++++++++++++++++++++++++++++++++++++\n");
  ck.write(r.title);
  ck.print(" Section type:(%c)  SMindex:(%c)  Biaxial bending?(%c)  Bondslip?(%c)\n",
           r.Section_type, r.SMindex, listed() && biaxial_ != 'y' ? 'Y' : biaxial_, r.Bondslip);
  ck.print(" fcp=%.1f  fy=%.1f  fu=%.1f  fyh=%.1f\n", r.fcp, r.fy, r.fu, r.fyh);
  ck.print(" b=%.1f  h=%.1f  dp=%.1f  d=%.1f  H=%.1f  N=%.2f\n", r.b, r.h, r.dp, r.d, r.H, r.N);
  ck.print(" wall length=%.2f  wall width=%.1f\n", r.wall_length, r.wall_width);
  ck.print(" nh=%.2f  She=%.1f  Shm=%.1f  numh_b=%.0f  numh_h=%.0f ns_w=%.2f  Ss_w=%.2f\n", r.nh,
           r.She, r.Shm, r.numh_b, r.numh_h, r.ns_w, r.Ss_w);
  ck.print(" total number of rebars:%d\n", nbars);
  ck.write("  ");
  for (int i = 0; i < nbars; ++i) {
    ck.print("As%d(%.2f,%.2f)  ", i + 1, bars[i].As, bars[i].pos);
    if ((i + 1) % 5 == 0) ck.write("\n  ");
  }
  if (nbars % 5 != 0) ck.write("\n");
}

// The read error `e` of bar group g with the group's number in the field it names: "the depth of
// bar group 2" (the labels as the group's reads give them). The reader's messages are "\nFILE:LINE:
// CONTEXT: expected FIELD, found ..." and
// "\nFILE:LINE: CONTEXT: FIELD: '25x' is not a number".
common::Stop Column::in_group(const common::Stop& e, int g) const {
  std::string m = e.what();
  const std::string file = "\n" + col_->name() + ":";
  if (m.compare(0, file.size(), file) != 0) return e;
  size_t at = m.find_first_not_of("0123456789", file.size());
  const std::string context = ": " + member_label() + ": ";
  if (at == std::string::npos || m.compare(at, context.size(), context) != 0) return e;
  at += context.size();
  if (m.compare(at, 9, "expected ") == 0) at += 9;
  for (const char* field : {"the depth of bar group", "the bar count of group"}) {
    const size_t n = std::strlen(field);
    if (m.compare(at, n, field) == 0)
      return common::Stop(m.insert(at + n, " " + std::to_string(g)), e.reason());
  }
  return e;
}

// "member 3 (C3 corridor edge)": the position from 1 and the title without its surrounding blanks.
std::string Column::member_label() const { return common::member_label(member_, rec.title); }

std::string Column::where() const { return col_->name() + ": " + member_label(); }

void Column::set_laws() {
  laws_.concrete = mechanics::ConcreteLaw{.fcp = rec.fcp,
                                          .Kf = rec.Kf,
                                          .Z = rec.Z,
                                          .Zc = rec.Zc,
                                          .variant = mechanics::Variant::kColumn};
  laws_.steel = mechanics::SteelLaw{.fy = rec.fy,
                                    .fu = rec.fu,
                                    .ey = rec.ey,
                                    .esh = rec.eyy,
                                    .esu = rec.eu,
                                    .variant = mechanics::Variant::kColumn};
  laws_.plain_block = block_law(laws_.concrete, false);
  laws_.confined_block = block_law(laws_.concrete, true);
}

}  // namespace colqd

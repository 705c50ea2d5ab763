// One run of the RC-wall program: the wall input file, the member curve file, the check log, the
// wall record that every member reuses, and the stages that fill it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/files.h"
#include "common/folder.h"
#include "common/plausibility.h"
#include "common/reader.h"
#include "common/strength_factors.h"
#include "wallqd/record.h"
#include "wallqd/section.h"

namespace wallqd {

// A number of the wall input file and the line it stands on, which the checks name.
struct Read {
  float value = 0;
  int line = 0;
};

// A boundary-column block as read.
struct ColumnBlock {
  char type = ' ';
  Read b, h, dp;      // width, depth along the wall, cover to the bar centres, cm
  Read nh, Sh, numh;  // hoops: bar number, spacing (cm), legs
  struct Group {
    float xg = 0;          // position from the column's start, cm
    std::vector<float> n;  // bar numbers
  };
  std::vector<Group> groups;
};

// A wall-panel block as read.
struct PanelBlock {
  char type = ' ';
  Read b, h;                  // thickness and length, cm
  Read numhw, nhw, Ssh;       // horizontal bars: layers, bar number, spacing (cm)
  Read numvw, nvw, Ssv, d1v;  // vertical bars: layers, bar number, spacing, first bar (cm)
};

// Lines of the member's own fields.
struct MemberLines {
  int Shear_Mix = 0, fcp = 0, wfy = 0, wfu = 0, cfy = 0, cfu = 0, cfyh = 0;
  int Hn = 0, H = 0, ss = 0;
};

// Reads NAME.wal member by member and writes NAME.win and NAME.wck.
class WallRun {
 public:
  // Opens NAME.wal, NAME.win and NAME.wck in `folder`, in that order; `console` takes the stage
  // lines and the warnings.
  WallRun(const std::string& base, common::Console& console, common::Folder& folder);

  // The whole file: header, every member, files closed in order.
  void run();
  // Factors on each member's strengths (none: the strengths as read).
  void set_factors(common::MemberFactors factors) { factors_ = std::move(factors); }

  // Header of the wall input file, echoed to the member curve file; checks the member type.
  void read_header();
  // One member: its lines, segments, stages and curve. `i` counts from 1.
  void member(int i);

  // Segment input of position p (0-based).
  void boundary_column(int p);
  void wall_panel(int p);

  // The stages: each computes into the record, then writes its check-log block.
  void material();
  void cracking();
  void yielding_ultimate();
  void failing();

  const WallRecord& record() const { return w_; }
  const WallSection& section() const { return sec_; }

 private:
  void read_member_lines(int i);
  // Segment input: the block as read, then its place along the wall and its bars, then its
  // check-log block.
  void place_column(int p);
  void write_column(int p);
  void place_panel(int p);
  void write_panel(int p);

  // Plausibility of the input, each part checked before anything is computed from it: what the
  // formulas cannot compute stops, what is likely a slip is warned and computed as given.
  void check_header(int line) const;
  void check_member_lines() const;
  void check_column(int p) const;
  void check_panel(int p) const;
  void check_ties() const;
  void check_end_of_file();
  // "T.wal:7: member 1 (W1) section[1]"-led messages for a field on `line` (segment p, or -1).
  common::Plausibility at(int line, int p = -1) const;
  void decode_shape();
  void write_member_block();
  void write_curve();

  // A flexural-strength search with its findings on the console; stops when a segment it needs
  // has no bars or when it finds no balance.
  Flexure flexure(bool ultimate);
  // The deformations of the yielding-and-ultimate stage and their lines of its block.
  void yield_and_ultimate_displacements();

  std::string context() const;

  common::Console& dialogue_;
  std::FILE* console_;
  std::unique_ptr<common::TextReader> in_file_;
  std::unique_ptr<common::OutputFile> win_file_, wck_file_;
  common::TextReader& in_;
  common::OutputFile& win_;
  common::OutputFile& wck_;
  common::MemberFactors factors_;  // see set_factors

  int member_count_ = 0;
  char member_type_ = ' ';
  char hcode_ = ' ';
  int i_ = 0;                 // member in work, from 1
  float position_ = 0;        // running position along the wall, cm
  MemberLines lines_;         // of the member in work
  ColumnBlock column_in_[3];  // the member's segment blocks as read, by position
  PanelBlock panel_in_[3];
  WallRecord w_;
  WallSection sec_;
};

}  // namespace wallqd

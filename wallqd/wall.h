// One run of the RC-wall program: the wall input file, the member curve file, the check log, the
// wall record that every member reuses, and the stages that fill it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/files.h"
#include "common/reader.h"
#include "wallqd/record.h"
#include "wallqd/section.h"

namespace wallqd {

// Reads NAME.wal member by member and writes NAME.win and NAME.wck.
class WallRun {
 public:
  // Opens NAME.wal, NAME.win and NAME.wck in that order; `console` takes the stage lines and the
  // warnings.
  WallRun(const std::string& base, common::Console& console);

  // The whole file: header, every member, files closed in order.
  void run();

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
  void decode_shape();
  void write_member_block();
  void write_curve();

  // A flexural-strength search with its findings on the console; stops when a segment it needs
  // has no bars or when it finds no balance.
  Flexure flexure(bool ultimate);
  // The deformations of the yielding-and-ultimate stage and their lines of its block.
  void yield_and_ultimate_displacements();

  std::string context() const;
  std::string trimmed_title() const;

  common::Console& dialogue_;
  std::FILE* console_;
  common::TextReader in_;
  common::OutputFile win_;
  common::OutputFile wck_;

  int member_count_ = 0;
  char member_type_ = ' ';
  char hcode_ = ' ';
  int i_ = 0;           // member in work, from 1
  float position_ = 0;  // running position along the wall, cm
  WallRecord w_;
  WallSection sec_;
};

}  // namespace wallqd

// The chain of programs as one table. For each program: the name it runs under, the file it reads
// (NAME + its input extension), the files it writes (NAME + its result extension, NAME + its check
// log extension), the answers its dialogue takes in the order it asks them, and the figures rcplot
// draws of its result. bldgeval plans and runs the chain from it, removes an earlier run's results
// and gathers its report from it; rcplot names its figures from it. The run functions themselves
// are bldgeval's (the one program that links every program of the chain).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chain {

enum class Id { colqd, wallqd, brickqd, storysum, bldgpga, curvepga };

// What one answer of a program's dialogue gives.
enum class Answer {
  name,          // the base name NAME of its files
  biaxial,       // Y or N: the columns computed with biaxial bending
  with_columns,  // Y or N: the story has column curves (colqd's result of the same NAME)
  with_walls,    // Y or N: RC-wall curves (wallqd's)
  with_bricks,   // Y or N: brick-wall curves (brickqd's)
};

struct Program {
  Id id;
  std::string_view name;        // "colqd"
  std::string_view input;       // ".col"; empty: it reads the results of the programs before it
  std::string_view side_input;  // a further input read when it is there (".biax"); empty: none
  std::string_view result;      // ".cin"
  std::string_view check_log;   // ".cck"
  std::span<const Answer> answers;
  // rcplot's figures of the result: each figure's stem is the result's name followed by one of
  // these ("" names the figure as the result file itself)
  std::span<const std::string_view> figures;

  std::string input_of(std::string_view base) const { return std::string(base) += input; }
  std::string side_input_of(std::string_view base) const { return std::string(base) += side_input; }
  std::string result_of(std::string_view base) const { return std::string(base) += result; }
  std::string check_log_of(std::string_view base) const { return std::string(base) += check_log; }
  // The file a stop of the program is reported on: its input, or its result when it reads the
  // results of others.
  std::string stop_file_of(std::string_view base) const {
    return input.empty() ? result_of(base) : input_of(base);
  }
};

namespace detail {
inline constexpr Answer kName[] = {Answer::name};
inline constexpr Answer kColumn[] = {Answer::name, Answer::biaxial};
inline constexpr Answer kStory[] = {Answer::name, Answer::with_columns, Answer::with_walls,
                                    Answer::with_bricks};
inline constexpr std::string_view kItself[] = {""};
inline constexpr std::string_view kRoof[] = {".pushover", ".spectrum", ".pga"};
}  // namespace detail

// In the order they run for a building; indexed by Id.
inline constexpr std::array<Program, 6> kPrograms = {{
    {Id::colqd, "colqd", ".col", ".biax", ".cin", ".cck", detail::kColumn, detail::kItself},
    {Id::wallqd, "wallqd", ".wal", "", ".win", ".wck", detail::kName, detail::kItself},
    {Id::brickqd, "brickqd", ".bwl", "", ".bin", ".bck", detail::kName, detail::kItself},
    {Id::storysum, "storysum", "", "", ".sum", ".sck", detail::kStory, detail::kItself},
    {Id::bldgpga, "bldgpga", ".idx", "", ".rpd", ".ack", detail::kName, detail::kRoof},
    {Id::curvepga, "curvepga", ".idx", "", ".rpd", ".ack", detail::kName, detail::kRoof},
}};

constexpr const Program& program(Id id) { return kPrograms[static_cast<std::size_t>(id)]; }
static_assert([] {
  for (std::size_t i = 0; i < kPrograms.size(); ++i)
    if (static_cast<std::size_t>(kPrograms[i].id) != i) return false;
  return true;
}());

// The member programs, in the order the story summation takes their curves.
inline constexpr std::array<Id, 3> kMemberPrograms = {Id::colqd, Id::wallqd, Id::brickqd};

// The building file (bldgpga's input, also curvepga's) and the story curve file (storysum's
// result), which the evaluation and the report name most.
inline constexpr std::string_view kBuildingFile = program(Id::bldgpga).input;
inline constexpr std::string_view kStoryFile = program(Id::storysum).result;

// The program whose result `file` is, by its extension (the first in the table: bldgpga for
// NAME.rpd); null for a file that is no program's result.
constexpr const Program* writer_of(std::string_view file) {
  for (const Program& p : kPrograms)
    if (file.ends_with(p.result)) return &p;
  return nullptr;
}

// The answers to the dialogue of `p` for its files `base`: `biaxial` (Y or N) for the columns, and
// whether the story has the curves of each member program (in the order of kMemberPrograms).
inline std::vector<std::string> answers(const Program& p, std::string_view base, char biaxial,
                                        const std::array<bool, 3>& members) {
  auto yn = [](bool y) { return std::string(y ? "Y" : "N"); };
  std::vector<std::string> a;
  for (Answer x : p.answers) {
    switch (x) {
      case Answer::name:
        a.emplace_back(base);
        break;
      case Answer::biaxial:
        a.emplace_back(1, biaxial);
        break;
      case Answer::with_columns:
        a.push_back(yn(members[0]));
        break;
      case Answer::with_walls:
        a.push_back(yn(members[1]));
        break;
      case Answer::with_bricks:
        a.push_back(yn(members[2]));
        break;
    }
  }
  return a;
}

// The base name of `file` when it ends with `ext` and has a name before it; empty otherwise.
inline std::string base_of(std::string_view file, std::string_view ext) {
  if (file.size() <= ext.size() || !file.ends_with(ext)) return "";
  return std::string(file.substr(0, file.size() - ext.size()));
}

// The stems of rcplot's figures of `file` (NAME.cin; NAME.rpd.pushover, ...); empty for a file
// that is no program's result.
inline std::vector<std::string> figure_stems(const std::string& file) {
  std::vector<std::string> stems;
  if (const Program* p = writer_of(file))
    for (std::string_view f : p->figures) stems.push_back(file + std::string(f));
  return stems;
}

}  // namespace chain

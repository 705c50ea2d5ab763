/*
 * Turns the suite's files into gnuplot scripts and pictures. command_line reads the arguments and
 * hands each file to plot_file, which finds the file's kind in the chain's program table, reads it
 * and describes its charts as Figures. draw_figures then writes one script per figure and has a
 * single gnuplot process draw them. A failure travels up as an exception to the loop in
 * command_line, which reports it and goes on with the next file.
 */
#include "rcplot/rcplot.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "chain/chain.h"
#include "common/cli.h"
#include "common/files.h"
#include "common/stop.h"
#include "rcplot/curves.h"
#include "rcplot/figures.h"
#include "rcplot/gnuplot.h"

namespace rcplot {
namespace {

const char* const kUsage = "rcplot FILE...";

// The files rcplot draws, as its refusal of another file lists them: "NAME.cin, ... or NAME.rpd".
std::string drawn_kinds() {
  // Programs with the same result extension give one entry, so the refusal names each kind of file
  // once.
  std::vector<std::string> kinds;
  for (const chain::Program& p : chain::kPrograms) {
    const std::string kind = "NAME" + std::string(p.result);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  std::string list;
  // Three kinds A, B, C are joined as "A, B or C": no separator at i = 0, ", " at i = 1 and " or "
  // at i = 2, where i + 1 equals the count.
  for (size_t i = 0; i < kinds.size(); ++i)
    list += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i];
  return list;
}

// Written by hand, unlike the list of drawn_kinds: a new kind or figure has to be added here as
// well, in lines of at most 80 columns, which a test checks.
const char* const kDetails =
    "FILE, and the pictures (PNG and SVG) and gnuplot script written beside it:\n"
    "  NAME.cin, NAME.win, NAME.bin\n"
    "      every member's skeleton curve, shear (kN) against displacement (mm),\n"
    "      failure points marked: NAME.cin.png, NAME.cin.svg, NAME.cin.gp (.win,\n"
    "      .bin alike)\n"
    "  NAME.sum\n"
    "      the story curve with each failure marked and numbered: NAME.sum.png,\n"
    "      NAME.sum.svg, NAME.sum.gp\n"
    "  NAME.rpd (NAME.idx beside it)\n"
    "      the pushover curve (base shear against roof displacement) with the\n"
    "      failures and the drift ratio: NAME.rpd.pushover.png, .svg, .gp;\n"
    "      the capacity spectrum with the demand spectrum at PGA(max):\n"
    "      NAME.rpd.spectrum.png, .svg, .gp;\n"
    "      PGA against roof displacement with the failures and the closing reason:\n"
    "      NAME.rpd.pga.png, .svg, .gp\n"
    "\n"
    "Each .gp script can be edited and drawn again in its folder with\n"
    "'gnuplot NAME.cin.gp'. Needs gnuplot with its cairo terminals on PATH (Debian\n"
    "package gnuplot-nox; rcplot/install-deps.sh installs it). The pictures written\n"
    "are listed on standard output; a file that cannot be drawn is reported on\n"
    "standard error and the next one drawn.\n";

const char* const kExitStatus =
    "  0  every file was drawn\n"
    "  1  a file could not be drawn (unreadable or malformed, or no gnuplot); the\n"
    "     others were\n"
    "  2  the command line is wrong\n";

common::ProgramInfo program_info() {
  common::ProgramInfo info;
  info.name = "rcplot";
  info.summary =
      "Draws the curves of each FILE of the suite with gnuplot; the pictures go beside the file.";
  info.usage = kUsage;
  // Checked below, with its own message.
  info.min_positional = 0;
  info.max_positional = -1;
  info.positional_name = "FILE";
  info.details = kDetails;
  info.dialogue = false;
  info.exit_status = kExitStatus;
  return info;
}

// Standard output, written whole: a full disk or a closed pipe is an error, not a normal end.
int finish_stdout(int status) {
  // The flush brings out errors of text still in the buffer; ferror also remembers a write that
  // failed earlier, even when this last flush succeeds.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  // Saved at once, because the fprintf below may change errno. It can be 0 here, and EIO then
  // stands in for the reason.
  int err = errno;
  std::fprintf(stderr, "rcplot: standard output: cannot write: %s\n",
               std::strerror(err != 0 ? err : EIO));
  return 1;
}

// The line of a stop for standard error: "rcplot: MESSAGE", once prefixed.
std::string error_line(const std::exception& e) {
  std::string line = common::error_line("rcplot", e);
  // A message that already begins with "rcplot: " would get the name twice; substr(8) drops the
  // first copy, which is 8 characters long.
  const std::string twice = "rcplot: rcplot: ";
  return line.rfind(twice, 0) == 0 ? line.substr(8) : line;
}

}  // namespace

std::vector<std::string> output_files(const std::string& path) {
  std::vector<std::string> files;
  for (const std::string& stem : chain::figure_stems(path))
    for (const char* ext : {".png", ".svg", ".gp"}) files.push_back(stem + ext);
  return files;
}

std::vector<Figure> result_figures(const ResultFile& result, const BuildingInput& building,
                                   const std::string& prefix, const std::string& name,
                                   const ResultContext& context) {
  // the stems as the chain's table names them: pushover, spectrum, pga
  const std::span<const std::string_view> stems = chain::program(chain::Id::bldgpga).figures;
  return {
      {prefix, name + std::string(stems[0]), name, pushover_chart(result, building, name, context)},
      {prefix, name + std::string(stems[1]), name,
       spectrum_chart(result, building.demand, name, context)},
      {prefix, name + std::string(stems[2]), name, pga_chart(result, name, context)}};
}

Figure story_figure(const StoryCurve& story, const std::string& prefix, const std::string& name,
                    const StoryContext& context) {
  return {prefix, name, name, story_chart(story, name, context)};
}

std::vector<std::string> draw_figures(const std::vector<Figure>& figures, bool force) {
  // Looked up before anything is written, so that without gnuplot no script is left beside the
  // input file.
  std::string gnuplot = find_gnuplot();
  std::vector<Drawing> drawings;
  std::vector<std::string> pictures;
  for (const Figure& f : figures) {
    std::string base = f.prefix + f.stem;
    // All scripts are committed before draw_scripts runs, since gnuplot loads them by path. This
    // function does not take them back when the drawing fails.
    common::OutputFile out(base + ".gp", common::OutputFile::result, "", force);
    out.write(script_text(f));
    out.commit();
    // gnuplot is given the script by its full name: it runs in no particular folder
    std::error_code ec;
    // The overload with an error code does not throw; if the current folder cannot be determined,
    // the path is used as given.
    std::string script = std::filesystem::absolute(base + ".gp", ec).string();
    if (ec) script = base + ".gp";
    // The picture paths keep the caller's prefix: "S1.bin" yields "S1.bin.png", not an absolute
    // path.
    drawings.push_back({script, base + ".png", base + ".svg"});
    pictures.push_back(base + ".png");
    pictures.push_back(base + ".svg");
  }
  draw_scripts(gnuplot, drawings, force);
  return pictures;
}

std::vector<std::string> plot_file(const std::string& path, const std::string& encoding) {
  // The cast matters where char is signed: the bytes of a UTF-8 name above 0x7f would be negative
  // and count as control characters.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      common::stop("\nrcplot: the file name <%s> holds a control character; rename the file",
                   path.c_str());
  // "a/b/S1.sum" splits into prefix "a/b/" and name "S1.sum"; the slash stays with the prefix so
  // that prefix + stem is a path.
  size_t slash = path.find_last_of('/');
  std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = path.substr(prefix.size());

  std::vector<Figure> figures;
  const chain::Program* kind = chain::writer_of(path);
  if (kind == nullptr)
    common::stop("\nrcplot: <%s> is not a file rcplot draws (%s)", path.c_str(),
                 drawn_kinds().c_str());
  switch (kind->id) {
    case chain::Id::colqd:
    case chain::Id::wallqd:
    case chain::Id::brickqd:
      figures.push_back(
          {prefix, name, name,
           member_chart(read_member_curves(path, member_kind(kind->id), encoding), name)});
      break;
    case chain::Id::storysum:
      figures.push_back(story_figure(read_story_for_plot(path, encoding), prefix, name));
      break;
    case chain::Id::bldgpga:
    case chain::Id::curvepga: {
      // The result comes first because its with_events is needed to read the building file, which
      // has the same base name: B1.rpd goes with B1.idx.
      ResultFile result = read_result(path, encoding);
      std::string idx = chain::base_of(path, kind->result) + std::string(chain::kBuildingFile);
      figures = result_figures(result, read_building_input(idx, result.with_events), prefix, name);
      break;
    }
  }
  // Drawn without force, so a write-protected earlier picture stops the drawing instead of being
  // replaced.
  return draw_figures(figures);
}

int command_line(int argc, char** argv) {
  const common::ProgramInfo info = program_info();
  std::vector<std::string> files;
  try {
    common::Arguments a = common::parse_arguments(info, {argv + 1, argv + argc});
    if (a.has("help")) {
      std::fputs(common::help_text(info).c_str(), stdout);
      return finish_stdout(0);
    }
    if (a.has("version")) {
      std::printf("rcplot %s\n", common::suite_version());
      return finish_stdout(0);
    }
    files = a.positional;
    if (files.empty()) throw common::UsageError("missing the file to draw");
  } catch (const common::UsageError& e) {
    std::fprintf(stderr, "rcplot: %s\nUsage: %s\nTry 'rcplot --help' for more information.\n",
                 e.what(), kUsage);
    return 2;
  }
  // Past a file-size limit a write fails with EFBIG and is reported, instead of the process being
  // killed with half a picture.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = 0;
  for (const std::string& file : files) {
    try {
      // The names are printed only after plot_file has returned, so a file that fails lists none
      // of its pictures.
      for (const std::string& p : plot_file(file)) std::printf("%s\n", p.c_str());
    } catch (const std::exception& e) {
      // Flushed first so that the names already listed come before the error when both streams go
      // to the same place.
      std::fflush(stdout);
      std::fputs(error_line(e).c_str(), stderr);
      // Once set to 1 the status stays so, whatever happens to the later files.
      status = 1;
    }
  }
  return finish_stdout(status);
}

}  // namespace rcplot

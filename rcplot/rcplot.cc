#include "rcplot/rcplot.h"

#include <cstdio>
#include <filesystem>

#include "common/cli.h"
#include "common/files.h"
#include "common/stop.h"
#include "rcplot/curves.h"
#include "rcplot/figures.h"
#include "rcplot/gnuplot.h"

namespace rcplot {
namespace {

const char* const kUsage = "rcplot FILE...";

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Writes the figure's script into `folder` and runs gnuplot on it there; returns the pictures,
// named with `prefix` (the folder as the caller wrote it).
std::vector<std::string> draw(const Figure& f, const std::string& gnuplot,
                              const std::string& folder, const std::string& prefix) {
  std::string script = f.stem + ".gp";
  std::vector<std::string> pictures = {prefix + f.stem + ".png", prefix + f.stem + ".svg"};
  for (const std::string& p : pictures) std::remove(p.c_str());
  {
    common::OutputFile out(prefix + script);
    std::fputs(script_text(f).c_str(), out.get());
    out.close();
  }
  run_gnuplot(gnuplot, folder, script);
  for (const std::string& p : pictures) {
    std::error_code ec;
    if (std::filesystem::file_size(p, ec) == 0 || ec)
      common::stop("\nrcplot: gnuplot did not write <%s> (script <%s%s>)", p.c_str(),
                   prefix.c_str(), script.c_str());
  }
  return pictures;
}

void print_help() {
  std::printf(
      "Usage: %s\n"
      "Draws the curves of each FILE of the suite with gnuplot; the pictures go beside it.\n"
      "\n"
      "  FILE                           pictures written (PNG and SVG) and the gnuplot script\n"
      "  NAME.cin, NAME.win, NAME.bin   every member's skeleton curve, shear (kN) against\n"
      "                                 displacement (mm), failure points marked:\n"
      "                                 NAME.cin.png, NAME.cin.svg, NAME.cin.gp (.win, .bin "
      "alike)\n"
      "  NAME.sum                       the story curve with each failure marked and named:\n"
      "                                 NAME.sum.png, NAME.sum.svg, NAME.sum.gp\n"
      "  NAME.rpd (NAME.idx beside it)  pushover curve (base shear against roof displacement)\n"
      "                                 with the failures and the drift ratio:\n"
      "                                 NAME.rpd.pushover.png, .svg, .gp;\n"
      "                                 capacity spectrum with the demand spectrum at PGA(max):\n"
      "                                 NAME.rpd.spectrum.png, .svg, .gp;\n"
      "                                 PGA against roof displacement with the failures and the\n"
      "                                 closing reason: NAME.rpd.pga.png, .svg, .gp\n"
      "\n"
      "Each .gp script can be edited and re-drawn in its folder with 'gnuplot NAME.cin.gp'.\n"
      "Needs gnuplot with its cairo terminals on PATH (Debian package gnuplot-nox; "
      "rcplot/install-deps.sh\n"
      "installs it). A file that cannot be drawn is reported and the next one drawn.\n"
      "Exit status: 0 all drawn, 1 error (unreadable or malformed file, no gnuplot), 2 usage.\n"
      "\n"
      "Options:\n"
      "  -h, --help   show this help and exit\n"
      "  --version    show the version and exit\n",
      kUsage);
}

}  // namespace

// The stems of the figures of a file: NAME.cin, NAME.sum, NAME.rpd.pushover, ... (none for a
// file of another kind).
std::vector<std::string> figure_stems(const std::string& path) {
  if (ends_with(path, ".cin") || ends_with(path, ".win") || ends_with(path, ".bin") ||
      ends_with(path, ".sum"))
    return {path};
  if (ends_with(path, ".rpd")) return {path + ".pushover", path + ".spectrum", path + ".pga"};
  return {};
}

std::vector<std::string> output_files(const std::string& path) {
  std::vector<std::string> files;
  for (const std::string& stem : figure_stems(path))
    for (const char* ext : {".png", ".svg", ".gp"}) files.push_back(stem + ext);
  return files;
}

std::vector<std::string> plot_file(const std::string& path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      common::stop("\nrcplot: the file name <%s> holds a control character; rename the file",
                   path.c_str());
  size_t slash = path.find_last_of('/');
  std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string name = path.substr(prefix.size());

  std::vector<Figure> figures;
  if (ends_with(path, ".cin") || ends_with(path, ".win") || ends_with(path, ".bin")) {
    MemberKind kind = ends_with(path, ".cin")   ? MemberKind::column
                      : ends_with(path, ".win") ? MemberKind::rc_wall
                                                : MemberKind::brick_wall;
    figures.push_back(member_figure(read_member_curves(path, kind), name, name));
  } else if (ends_with(path, ".sum")) {
    figures.push_back(story_figure(read_story_curve(path), name, name));
  } else if (ends_with(path, ".rpd")) {
    ResultFile result = read_result(path);
    std::string idx = path.substr(0, path.size() - 4) + ".idx";
    BuildingInput building = read_building_input(idx, result.with_events);
    figures.push_back(pushover_figure(result, building, name, name + ".pushover"));
    figures.push_back(spectrum_figure(result, building.demand, name, name + ".spectrum"));
    figures.push_back(pga_figure(result, name, name + ".pga"));
  } else {
    common::stop(
        "\nrcplot: <%s> is not a file rcplot draws (NAME.cin, NAME.win, NAME.bin, NAME.sum or "
        "NAME.rpd)",
        path.c_str());
  }

  std::string gnuplot = find_gnuplot();
  std::vector<std::string> pictures;
  for (const Figure& f : figures)
    for (const std::string& p : draw(f, gnuplot, folder, prefix)) pictures.push_back(p);
  return pictures;
}

int command_line(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> files;
  bool options_done = false;
  try {
    for (const std::string& a : args) {
      if (!options_done && (a == "-h" || a == "--help")) {
        print_help();
        return 0;
      }
      if (!options_done && a == "--version") {
        std::printf("rcplot %s\n", common::suite_version());
        return 0;
      }
      if (!options_done && a == "--") {
        options_done = true;
        continue;
      }
      if (!options_done && a.size() > 1 && a[0] == '-')
        throw common::UsageError("unknown option '" + a + "'");
      files.push_back(a);
    }
    if (files.empty()) throw common::UsageError("missing the file to draw");
  } catch (const common::UsageError& e) {
    std::fprintf(stderr, "rcplot: %s\nUsage: %s\nTry 'rcplot --help' for more information.\n",
                 e.what(), kUsage);
    return 2;
  }
  int status = 0;
  for (const std::string& file : files) {
    try {
      for (const std::string& p : plot_file(file)) std::printf("%s\n", p.c_str());
    } catch (const common::Stop& e) {
      status = common::report_stop(e);
      std::printf("\n");
    }
  }
  return status;
}

}  // namespace rcplot

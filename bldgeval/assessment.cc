/*
 * Gathers what an evaluated building's answer rests on and hands it to assess(). The settings come
 * from the summary and secondary members already in the result, so those must be filled before
 * assess_building runs. The input files are listed from the floor plans, then each is sized and
 * hashed. Warnings that assess() returns are added to the result beside the ones it already holds.
 */
#include "bldgeval/assessment.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "chain/chain.h"
#include "common/cli.h"
#include "common/stop.h"

namespace bldgeval {
namespace {

// The two parts are joined with no separator, so a non-empty folder must end in a slash: "b1/" and
// "S1.sum" give "b1/S1.sum". A name starting with a slash is kept as it is.
std::string in_folder(const std::string& folder, const std::string& name) {
  return folder.empty() || (!name.empty() && name[0] == '/') ? name : folder + name;
}

// The error_code overload makes a failed lookup count as no file instead of throwing.
bool is_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct FreeDigest {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

InputFile input_file(const std::string& path, const std::string& name) {
  std::unique_ptr<std::FILE, CloseFile> f(std::fopen(path.c_str(), "rb"));
  if (!f) throw common::Stop("\nFile <" + name + "> open failed.", std::strerror(errno));
  std::unique_ptr<EVP_MD_CTX, FreeDigest> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
    throw common::Stop("\nSHA-256 of <" + name + ">: the digest cannot be set up");
  InputFile in;
  in.name = name;
  unsigned char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
    if (EVP_DigestUpdate(ctx.get(), buffer, n) != 1)
      throw common::Stop("\nSHA-256 of <" + name + ">: the digest failed");
    // Counted from the bytes just hashed, so size and digest describe the same read.
    in.size += std::int64_t(n);
  }
  // fread returns 0 both at the end of the file and on an error; without this test a partial read
  // would pass as a whole file.
  if (std::ferror(f.get())) throw common::Stop("\nFile <" + name + "> read failed.");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    throw common::Stop("\nSHA-256 of <" + name + ">: the digest failed");
  // Two digits per byte, zero-padded: the 32 bytes of SHA-256 become 64 characters.
  for (unsigned int i = 0; i < length; ++i) in.sha256 += common::format("%02x", digest[i]);
  return in;
}

std::string local_time_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // A fixed instant for reproducible pages and tables (the reproducible-builds convention), in UTC.
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  long long fixed = epoch != nullptr ? std::strtoll(epoch, &end, 10) : -1;
  // The whole value must be a number: "12x" leaves end at the x and falls back to the clock. An
  // empty value needs its own test, since strtoll would give 0 with end at the terminator, which
  // means 1970.
  if (epoch != nullptr && *epoch != '\0' && *end == '\0' && fixed >= 0) {
    now = std::time_t(fixed);
    gmtime_r(&now, &local);
  } else {
    localtime_r(&now, &local);
  }
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
  return text;
}

std::vector<std::string> input_file_names(const BuildingPath& b,
                                          const std::vector<FloorPlan>& plans) {
  std::vector<std::string> names = {chain::program(chain::Id::bldgpga).input_of(b.name)};
  for (const FloorPlan& p : plans) {
    // A floor that does not run has its story file as input; one that runs has its member inputs
    // instead.
    if (!p.runs()) {
      names.push_back(p.story_file);
      continue;
    }
    for (chain::Id m : chain::kMemberPrograms)
      if (p.member_input(m)) names.push_back(chain::program(m).input_of(p.base));
  }
  if (is_file(in_folder(b.folder, b.name + ".sec"))) names.push_back(b.name + ".sec");
  return names;
}

void assess_building(const BuildingPath& b, const std::vector<FloorPlan>& plans, const Options& o,
                     BuildingResult& r, MemberFilesRead* read) {
  const bldgpga::Summary& s = r.summary;
  Settings set;
  set.kappa = s.damping.kappa;
  set.damping_percent = s.damping.damping;
  set.spectra_index = s.damping.spectra_index;
  set.table = s.damping.pairs;
  set.biaxial = o.biaxial;
  for (const storysum::SecondaryMember& m : r.secondary.members)
    set.secondary.push_back(member_name(m));
  set.version = common::suite_version();
  set.run_time = local_time_now();
  for (const std::string& name : input_file_names(b, plans)) {
    try {
      set.inputs.push_back(input_file(in_folder(b.folder, name), name));
    } catch (const std::exception& e) {
      // An unreadable file stays in the list, marked by size -1 and an empty digest, and does not
      // stop the assessment.
      set.inputs.push_back({name, -1, ""});
    }
  }
  std::vector<FloorMembers> floors;
  for (const bldgpga::FloorSummary& f : s.floor_table) {
    FloorMembers fm;
    for (const FloorPlan& p : plans)
      if (p.story_file == f.file && p.runs()) fm = {p.base, p.columns, p.walls, p.bricks};
    // Pushed even when no running plan matches, so that floors keeps one entry per row of
    // floor_table, in the same order.
    floors.push_back(fm);
  }
  std::vector<std::string> warnings;
  r.answer = assess(s, b.folder, floors, o.demand, std::move(set), warnings, read);
  if (warnings.empty()) return;
  WarningGroup g{"bldgeval", chain::program(chain::Id::bldgpga).input_of(b.name), ""};
  for (const std::string& w : warnings) g.lines += "bldgeval: warning: " + w + "\n";
  r.warning_lines += g.lines;
  r.warnings += std::int64_t(warnings.size());
  r.warning_groups.push_back(g);
}

}  // namespace bldgeval

#include "common/cli.h"

#include <cstdio>

#include "common/stop.h"

namespace common {

std::string Arguments::value(const std::string& name, const std::string& fallback) const {
  auto it = options.find(name);
  return it == options.end() ? fallback : it->second;
}

const char* suite_version() { return RCQD_VERSION; }

Arguments parse_arguments(const ProgramInfo& info, const std::vector<std::string>& args) {
  Arguments a;
  bool options_done = false;
  for (const std::string& arg : args) {
    if (options_done || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (arg == "-h" && !options_done) {
        a.options["help"] = "";
        continue;
      }
      if (!options_done && arg.size() > 1 && arg[0] == '-')
        throw UsageError("unknown option '" + arg + "'");
      a.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    std::string name = arg.substr(2), value;
    bool has_value = false;
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    if (name == "help" || name == "version") {
      a.options[name] = "";
      continue;
    }
    const OptionInfo* opt = nullptr;
    for (const OptionInfo& o : info.options)
      if (o.name == name) opt = &o;
    if (opt == nullptr) throw UsageError("unknown option '--" + name + "'");
    if (opt->value.empty() && has_value) throw UsageError("option '--" + name + "' takes no value");
    if (!opt->value.empty() && !has_value)
      throw UsageError("option '--" + name + "' needs a value (--" + name + "=" + opt->value + ")");
    if (!opt->value.empty() && value.empty())
      throw UsageError("option '--" + name + "' needs a value (--" + name + "=" + opt->value + ")");
    a.options[name] = value;
  }
  if (a.has("help") || a.has("version")) return a;
  if (a.positional.empty()) throw UsageError("missing the base name");
  if (static_cast<int>(a.positional.size()) > info.max_positional)
    throw UsageError("too many names: '" + a.positional[info.max_positional] + "'");
  return a;
}

namespace {

void print_help(const ProgramInfo& info) {
  std::printf("Usage: %s\n%s\n", info.usage.c_str(), info.summary.c_str());
  std::printf(
      "\nWithout arguments the program asks for the base name and its answers on the console.\n");
  std::printf("\nOptions:\n");
  for (const OptionInfo& o : info.options) {
    std::string left = "--" + o.name + (o.value.empty() ? "" : "=" + o.value);
    std::printf("  %-22s %s\n", left.c_str(), o.help.c_str());
  }
  std::printf("  %-22s %s\n", "-h, --help", "show this help and exit");
  std::printf("  %-22s %s\n", "--version", "show the version and exit");
}

}  // namespace

int report_stop(const std::exception& e) {
  std::fputs(e.what(), stdout);
  std::fflush(stdout);
  return 1;
}

int run_main(int argc, char** argv, const ProgramInfo& info,
             const std::function<void(Console&)>& run) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> answers;
  if (!args.empty()) {
    try {
      Arguments a = parse_arguments(info, args);
      if (a.has("help")) {
        print_help(info);
        return 0;
      }
      if (a.has("version")) {
        std::printf("%s %s\n", info.name.c_str(), suite_version());
        return 0;
      }
      answers = info.answers ? info.answers(a) : a.positional;
    } catch (const UsageError& e) {
      std::fprintf(stderr, "%s: %s\nUsage: %s\nTry '%s --help' for more information.\n",
                   info.name.c_str(), e.what(), info.usage.c_str(), info.name.c_str());
      return 2;
    }
  }
  try {
    if (args.empty()) {
      Console console(stdin, stdout);
      console.set_program(info.name);
      run(console);
    } else {
      Console console(answers, stdout);
      console.set_program(info.name);
      run(console);
    }
  } catch (const Stop& e) {
    return report_stop(e);
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace common

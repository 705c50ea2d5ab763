/*
 * Turns a command line into one run of a program and an exit status. run_main parses the arguments
 * against a ProgramInfo, makes the dialogue's answers from them, and hands a Console and a folder
 * to the program's own function; what that function throws is printed here and becomes status 1.
 * Parsing has three stages: a scan of the raw arguments, CLI11, then checks of what CLI11 stored
 * or left over. Each stage reports a wrong line as UsageError, which run_main turns into status 2.
 * The same ProgramInfo feeds the help text, so an option is declared once for both.
 */
#include "common/cli.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/stop.h"
#include "common/text.h"

namespace common {

// The fallback stands only for an option that was not given: a switch that was given yields "",
// not the fallback.
std::string Arguments::value(const std::string& name, const std::string& fallback) const {
  auto it = options.find(name);
  return it == options.end() ? fallback : it->second;
}

const char* suite_version() { return RCQD_VERSION; }

OptionInfo force_option() {
  return {"force", "", "replace result files and check logs that are write-protected"};
}

namespace {

// CLI11 holds the parsed values in variables of ours: one per option.
struct Parsed {
  std::vector<std::string> positional;
  // The parser keeps references to these entries. Adding further keys to a std::map does not move
  // the earlier ones, so the options can be registered one after another.
  std::map<std::string, std::string> values;
  std::map<std::string, bool> switches;
  bool help = false, version = false;
};

// The returned parser writes into `p`, so `p` must stay in place and outlive it; parse_arguments
// declares it first for that reason.
std::unique_ptr<CLI::App> make_parser(const ProgramInfo& info, Parsed& p) {
  auto app = std::make_unique<CLI::App>(info.summary, info.name);
  app->set_help_flag();  // help and version are ours, so that they need no name
  app->add_flag("-h,--help", p.help);
  app->add_flag("--version", p.version);
  for (const OptionInfo& o : info.options) {
    std::string flags = "--" + o.name;
    if (o.short_name != 0) flags = std::string("-") + o.short_name + "," + flags;
    if (o.value.empty()) {
      app->add_flag(flags, p.switches[o.name]);
    } else {
      app->add_option(flags, p.values[o.name])->type_name(o.value);
    }
  }
  app->add_option(info.positional_name, p.positional);
  app->allow_extras();  // unknown options are told by name below
  return app;
}

// CLI11's messages in the words of the programs' other usage errors.
std::string usage_message(const CLI::ParseError& e, const ProgramInfo& info) {
  std::string what = e.what();
  // The mismatch message begins with the option's name up to a colon. Either spelling, "-j" or
  // "--jobs", is matched, and the answer gives the long one: "option '--jobs' needs a value
  // (--jobs=N)".
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    std::string option = what.substr(0, what.find(':'));
    for (const OptionInfo& o : info.options)
      if (option == "--" + o.name ||
          (o.short_name != 0 && option == std::string("-") + o.short_name))
        return "option '--" + o.name + "' needs a value (--" + o.name + "=" + o.value + ")";
  }
  return what;
}

}  // namespace

Arguments parse_arguments(const ProgramInfo& info, const std::vector<std::string>& args) {
  // a switch is given or not: "--columns=N" is a slip, not a way to say no
  for (const std::string& arg : args) {
    // What follows "--" is a name, even if it looks like a switch with a value.
    if (arg == "--") break;
    size_t eq = arg.find('=');
    if (arg.compare(0, 2, "--") != 0 || eq == std::string::npos) continue;
    // For "--walls=N", `eq` is 7, so the 5 characters from position 2 are compared with the
    // option's name. Options that take a value pass through to CLI11.
    for (const OptionInfo& o : info.options)
      if (o.value.empty() && arg.compare(2, eq - 2, o.name) == 0 && eq - 2 == o.name.size())
        throw UsageError("option '--" + o.name + "' takes no value");
  }
  Parsed p;
  std::unique_ptr<CLI::App> app = make_parser(info, p);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    throw UsageError(usage_message(e, info));
  }
  // Runs before the return for help, so an unknown option is an error even next to --help.
  for (const std::string& extra : app->remaining())
    if (extra != "--" && !extra.empty() && extra[0] == '-')
      throw UsageError("unknown option '" + extra + "'");
  Arguments a;
  a.positional = p.positional;
  if (p.help) a.options["help"] = "";
  if (p.version) a.options["version"] = "";
  // Leaves before the names are counted: "--help" alone is valid although a program may require a
  // name.
  if (a.has("help") || a.has("version")) return a;
  for (const OptionInfo& o : info.options) {
    // An option that was not given gets no entry, which is what lets has() tell it from one that
    // was.
    if (app->count("--" + o.name) == 0) continue;
    if (o.value.empty()) {
      if (p.switches[o.name]) a.options[o.name] = "";
    } else {
      const std::string& v = p.values[o.name];
      // An empty value counts as a missing one, so a value option found in the result is never "".
      if (v.empty())
        throw UsageError("option '--" + o.name + "' needs a value (--" + o.name + "=" + o.value +
                         ")");
      a.options[o.name] = v;
    }
  }
  // A negative maximum means no limit. Otherwise the maximum is also the index of the first name
  // in excess: with a maximum of 1 and the names S1 and S2, positional[1] is 'S2'.
  if (info.max_positional >= 0 && static_cast<int>(a.positional.size()) > info.max_positional)
    throw UsageError(info.max_positional == 0
                         ? "takes no names: '" + a.positional[0] + "'"
                         : "too many names: '" + a.positional[info.max_positional] + "'");
  if (static_cast<int>(a.positional.size()) < info.min_positional)
    throw UsageError(info.min_positional == 1 && info.positional_name == "NAME"
                         ? "missing the base name"
                         : "missing " + info.positional_name);
  return a;
}

// The letter comes back in the case it was typed, so callers must accept both 'Y' and 'y'. An
// empty value gives 0 here and is refused like a wrong letter.
char yes_no_option(const Arguments& a, const std::string& name, char fallback) {
  if (!a.has(name)) return fallback;
  std::string v = a.value(name, "");
  char c = v.empty() ? 0 : v[0];
  if (c != 'Y' && c != 'y' && c != 'N' && c != 'n')
    throw UsageError("option '--" + name + "' takes Y or N, not '" + v + "'");
  return c;
}

namespace {

// Fills `width` columns with the words of `text`, each line led by `indent` blanks.
std::string wrapped(const std::string& text, size_t indent, size_t width = 80) {
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    // The 1 is the blank before the word. At indent 26 with 49 characters in the line, a word of 4
    // still fits (26+49+1+4 = 80) and one of 5 starts a new line. A word too long for any line is
    // put on its own, uncut, because an empty line is never flushed.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    // Repeated blanks give empty words, which are dropped, so runs of blanks shrink to one.
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    // A line end in the text is kept as a break, but an empty line disappears because there is
    // nothing to flush.
    if (end < text.size() && text[end] == '\n' && !line.empty()) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    start = end + 1;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  return out;
}

}  // namespace

std::string help_text(const ProgramInfo& info) {
  std::string s = "Usage: " + info.usage + "\n" + wrapped(info.summary, 0);
  if (info.dialogue)
    s += "\n" + wrapped(
                    "Without arguments the program asks for the base name and its answers on the "
                    "console.",
                    0);
  s += "\nOptions:\n";
  // Help starts in column 27. `left` may take up to 25 characters so that at least one blank
  // separates the two; a longer one gets its own line. "  --biaxial=Y|N" has 15 characters and is
  // padded with 11 blanks.
  auto entry = [&](std::string left, const std::string& help) {
    left = "  " + left;
    if (left.size() > 25) {
      s += left + "\n" + wrapped(help, 26);
    } else {
      // The first line's indent is cut off again, as `left` and its padding take that place.
      // `help` must hold at least one word: substr(26) throws on an empty body.
      std::string body = wrapped(help, 26);
      s += left + std::string(26 - left.size(), ' ') + body.substr(26);
    }
  };
  for (const OptionInfo& o : info.options) {
    std::string left = o.short_name != 0 ? std::string("-") + o.short_name + ", " : "";
    left += "--" + o.name + (o.value.empty() ? "" : "=" + o.value);
    entry(left, o.help);
  }
  entry("-h, --help", "show this help and exit");
  entry("--version", "show the version and exit");
  // Details and a program's own exit status text are added as they are, without wrapping, so they
  // must bring their own line breaks.
  if (!info.details.empty()) s += "\n" + info.details;
  s += "\nExit status:\n";
  s += !info.exit_status.empty()
           ? info.exit_status
           : "  0  the run ended normally and every file it writes is complete\n"
             "  1  the run stopped on an error (the message says why; result files of an\n"
             "     earlier run are left as they were)\n"
             "  2  the command line is wrong\n";
  return s;
}

std::string error_line(const std::string& program, const std::exception& e) {
  // Null for an exception that is not a Stop, which then has just its what() and no reason.
  auto stop = dynamic_cast<const Stop*>(&e);
  std::string message =
      stop != nullptr && !stop->command_line().empty() ? stop->command_line() : e.what();
  size_t b = message.find_first_not_of("\r\n ");
  message = b == std::string::npos ? "" : message.substr(b);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  if (stop != nullptr && !stop->reason().empty()) {
    // The full stop gives way to the reason: "open failed." becomes "open failed: No such file or
    // directory".
    if (!message.empty() && message.back() == '.') message.pop_back();
    message += ": " + stop->reason();
  }
  // Escaping comes after the reason is joined on, so control characters in either part are
  // covered.
  return program + ": " + escaped_controls(message) + "\n";
}

// Prints what() even when the stop has a command-line wording, and adds no line end of its own.
int print_dialogue_stop(const std::exception& e) {
  std::fputs(escaped_controls(e.what()).c_str(), stdout);
  std::fflush(stdout);
  return 1;
}

int print_dialogue_stop(const std::string& program, const std::exception& e) {
  print_dialogue_stop(e);
  auto stop = dynamic_cast<const Stop*>(&e);
  // Standard error gets the whole line, message and reason, and nothing at all when there is no
  // reason.
  if (stop != nullptr && !stop->reason().empty())
    std::fputs(error_line(program, e).c_str(), stderr);
  return 1;
}

namespace {

// Standard output, written whole: a full disk or a closed pipe is an error, not a normal end.
int finish_stdout(const std::string& program) {
  // ferror catches a write that failed earlier in the run, which a successful flush now would not
  // show. errno is copied before fprintf can change it, and EIO stands in when it is 0.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    int err = errno;
    std::fprintf(stderr, "%s: standard output: cannot write: %s\n", program.c_str(),
                 std::strerror(err != 0 ? err : EIO));
    return 1;
  }
  return 0;
}

}  // namespace

int run_main(int argc, char** argv, const ProgramInfo& info,
             const std::function<void(Console&, Folder&)>& run) {
  // Past a file-size limit a write fails with EFBIG and is reported, instead of the process being
  // killed with half a file.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> answers;
  bool force = false;
  if (!args.empty()) {
    try {
      Arguments a = parse_arguments(info, args);
      if (a.has("help")) {
        std::fputs(help_text(info).c_str(), stdout);
        return finish_stdout(info.name);
      }
      if (a.has("version")) {
        std::printf("%s %s\n", info.name.c_str(), suite_version());
        return finish_stdout(info.name);
      }
      // Called inside the try block, so a UsageError from the program's own conversion, such as
      // one from yes_no_option, also ends with status 2.
      answers = info.answers ? info.answers(a) : a.positional;
      force = a.has("force");
    } catch (const UsageError& e) {
      std::fprintf(stderr, "%s: %s\nUsage: %s\nTry '%s --help' for more information.\n",
                   info.name.c_str(), e.what(), info.usage.c_str(), info.name.c_str());
      return 2;
    }
  }
  // Decided by the arguments, not by the answers: a lone option such as --force, where no name is
  // required, still gives a scripted run.
  const bool dialogue = args.empty();
  try {
    DiskFolder here("", force);
    if (dialogue) {
      Console console(stdin, stdout);
      console.set_program(info.name);
      run(console, here);
    } else {
      Console console(answers, stdout);
      console.set_program(info.name);
      run(console, here);
    }
  } catch (const Stop& e) {
    // A stop not meant for the console falls through to standard error, even in the dialogue.
    if (dialogue && e.on_console()) return print_dialogue_stop(info.name, e);
    // Flushed first so that the run's output comes ahead of the error where both streams go to one
    // place.
    std::fflush(stdout);
    std::fputs(error_line(info.name, e).c_str(), stderr);
    return 1;
  } catch (const std::exception& e) {
    // Not a stop of the program's own: a fault of the system (memory, a file-system call).
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", info.name.c_str(), e.what());
    return 1;
  }
  return finish_stdout(info.name);
}

}  // namespace common

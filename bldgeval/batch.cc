#include "bldgeval/batch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "bldgeval/evaluate.h"
#include "bldgeval/fragility_text.h"
#include "bldgeval/summary.h"
#include "common/files.h"
#include "common/stop.h"

namespace bldgeval {
namespace fs = std::filesystem;
namespace {

// The workers' scratch folder: made private (mode 0700) by mkdtemp, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* env = std::getenv("TMPDIR");
    const std::string tmp = env != nullptr && *env != '\0' ? env : "/tmp";
    std::string t = tmp + "/bldgeval-XXXXXX";
    if (::mkdtemp(t.data()) == nullptr)
      throw common::Stop("\ncannot make a scratch folder in " + tmp + ".", std::strerror(errno));
    path_ = t;
  }
  ~ScratchFolder() { remove(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(size_t item) const { return path_ + "/" + std::to_string(item); }
  void remove() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
  }

 private:
  std::string path_;
};

// The signals a batch waits for (a worker's end) or ends on, held back while it runs so that
// they are taken one at a time by sigwaitinfo; the workers get the mask of before.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGCHLD);
    // a signal this process ignores (a background job's SIGINT) stays ignored
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction now;
      if (sigaction(s, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&set_, s);
    }
    pthread_sigmask(SIG_BLOCK, &set_, &before_);
  }
  ~HeldSignals() { release(); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  const sigset_t& set() const { return set_; }
  void release() {
    if (held_) pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    held_ = false;
  }
  void release_in_worker() const { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t set_, before_;
  bool held_ = true;
};

std::optional<Outcome> read_outcome(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return deserialized(bytes.str());
}

std::string why_lost(int status) {
  if (WIFSIGNALED(status))
    return common::format("the evaluation ended abnormally: its worker was ended by signal %d (%s)",
                          WTERMSIG(status), strsignal(WTERMSIG(status)));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return common::format(
        "the evaluation ended abnormally: its worker could not pass its result back (exit status "
        "%d)",
        WEXITSTATUS(status));
  return "the evaluation ended abnormally: its result did not come back whole";
}

// A worker: evaluates its items in turn and leaves each outcome in the scratch folder, whole or
// not at all. Never returns.
[[noreturn]] void worker(const std::vector<size_t>& items, const ScratchFolder& scratch,
                         const std::function<Outcome(size_t)>& work) {
  int status = 0;
  for (size_t i : items) {
    try {
      Outcome o = work(i);
      common::OutputFile f(scratch.file(i), common::OutputFile::result);
      f.write(serialized(o));
      f.commit();
    } catch (...) {
      status = 1;
    }
  }
  std::_Exit(status);
}

}  // namespace

namespace {

// The pool of one run_workers call: the groups of items, the workers running, the outcomes.
class WorkerPool {
 public:
  WorkerPool(const std::vector<std::string>& keys, int jobs,
             const std::function<Outcome(size_t)>& work,
             const std::function<Outcome(size_t, const std::string&)>& lost,
             const std::function<void(size_t, const Outcome&)>& ready)
      : jobs_(size_t(jobs < 1 ? 1 : jobs)),
        work_(work),
        lost_(lost),
        ready_(ready),
        done_(keys.size()) {
    std::map<std::string, size_t> group_of;
    for (size_t i = 0; i < keys.size(); ++i) {
      auto [it, added] = group_of.emplace(keys[i], groups_.size());
      if (added) groups_.emplace_back();
      groups_[it->second].push_back(i);
    }
  }
  // Whatever ends the batch early, no worker is left running.
  ~WorkerPool() { end_workers(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void run() {
    while (next_group_ < groups_.size() || !running_.empty()) {
      while (next_group_ < groups_.size() && running_.size() < jobs_) start(next_group_++);
      deliver();
      if (running_.empty()) continue;
      siginfo_t info;
      int sig = sigwaitinfo(&signals_.set(), &info);
      if (sig < 0) continue;  // EINTR: wait again
      if (sig != SIGCHLD) interrupted(sig);
      collect_ended();
    }
    deliver();
  }

 private:
  void start(size_t g) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      signals_.release_in_worker();
      worker(groups_[g], scratch_, work_);
    }
    if (pid > 0) {
      running_[pid] = g;
      return;
    }
    std::string why = std::string("no worker could be started: ") + std::strerror(errno);
    for (size_t i : groups_[g]) done_[i] = lost_(i, why);
  }

  // Takes the outcomes of every worker that has ended.
  void collect_ended() {
    for (auto it = running_.begin(); it != running_.end();) {
      int status = 0;
      if (::waitpid(it->first, &status, WNOHANG) != it->first) {
        ++it;
        continue;
      }
      for (size_t i : groups_[it->second]) {
        std::optional<Outcome> o = read_outcome(scratch_.file(i));
        done_[i] = o ? *o : lost_(i, why_lost(status));
      }
      it = running_.erase(it);
    }
  }

  void deliver() {
    while (next_ready_ < done_.size() && done_[next_ready_]) {
      ready_(next_ready_, *done_[next_ready_]);
      ++next_ready_;
    }
  }

  void end_workers() {
    for (const auto& [pid, g] : running_) ::kill(pid, SIGTERM);
    for (const auto& [pid, g] : running_) ::waitpid(pid, nullptr, 0);
    running_.clear();
  }

  // Interrupted: the workers end too, nothing is left in the scratch folder, and the signal ends
  // this process as it would have without the batch.
  [[noreturn]] void interrupted(int sig) {
    end_workers();
    scratch_.remove();
    signals_.release();
    ::raise(sig);
    throw common::Stop(common::format("\ninterrupted by signal %d", sig));
  }

  size_t jobs_;
  const std::function<Outcome(size_t)>& work_;
  const std::function<Outcome(size_t, const std::string&)>& lost_;
  const std::function<void(size_t, const Outcome&)>& ready_;
  std::vector<std::vector<size_t>> groups_;  // in the order their first item is given
  std::vector<std::optional<Outcome>> done_;
  std::map<pid_t, size_t> running_;  // worker -> its group
  size_t next_group_ = 0, next_ready_ = 0;
  ScratchFolder scratch_;
  HeldSignals signals_;
};

}  // namespace

void run_workers(const std::vector<std::string>& keys, int jobs,
                 const std::function<Outcome(size_t)>& work,
                 const std::function<Outcome(size_t, const std::string&)>& lost,
                 const std::function<void(size_t, const Outcome&)>& ready) {
  WorkerPool(keys, jobs, work, lost, ready).run();
}

std::string folder_key(const std::string& building) {
  try {
    BuildingPath b = locate_building(building);
    std::error_code ec;
    fs::path key = fs::weakly_canonical(fs::absolute(b.folder.empty() ? "." : b.folder, ec), ec);
    if (!ec) return key.string();
  } catch (const std::exception&) {
    // not located: a key of its own; its evaluation says why
  }
  return "\n" + building;
}

void write_table(const std::string& file, const std::vector<Outcome>& outcomes, bool sampled) {
  common::OutputFile f(file, common::OutputFile::result);
  std::string heading = csv_heading();
  if (sampled) heading.insert(heading.size() - 1, fragility_csv_heading());
  f.write(heading);
  for (const Outcome& o : outcomes) f.write(o.row);
  f.commit();
}

Tally tally_of(const std::vector<Outcome>& outcomes, double demand) {
  Tally t;
  for (const Outcome& o : outcomes) {
    if (!o.ok) {
      ++t.stopped;
      continue;
    }
    ++t.evaluated;
    if (below_demand(o.entry.PGA_max, demand)) ++t.below_demand;
  }
  return t;
}

}  // namespace bldgeval

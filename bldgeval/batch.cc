#include "bldgeval/batch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "bldgeval/evaluate.h"
#include "bldgeval/fragility_text.h"
#include "bldgeval/summary.h"
#include "common/files.h"
#include "common/stop.h"

namespace bldgeval {
namespace fs = std::filesystem;
namespace {

// What a worker sends back for each item, one after the other down its pipe: "ITEM SIZE\n" and
// then SIZE bytes of the serialized outcome.
std::string framed(size_t item, const std::string& outcome) {
  return common::format("%zu %zu\n", item, outcome.size()) + outcome;
}

// Takes the first whole frame off `bytes`; false while it has not all come.
bool take_frame(std::string& bytes, size_t& item, std::string& outcome) {
  size_t end = bytes.find('\n');
  if (end == std::string::npos) return false;
  size_t size = 0;
  if (std::sscanf(bytes.c_str(), "%zu %zu", &item, &size) != 2) return false;
  if (bytes.size() - end - 1 < size) return false;
  outcome = bytes.substr(end + 1, size);
  bytes.erase(0, end + 1 + size);
  return true;
}

// Writes all of `bytes` to `fd`; false when it cannot (the parent is gone).
bool write_all(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += size_t(n);
  }
  return true;
}

std::string why_lost(std::optional<int> status) {
  if (status && WIFSIGNALED(*status))
    return common::format("the evaluation ended abnormally: its worker was ended by signal %d (%s)",
                          WTERMSIG(*status), strsignal(WTERMSIG(*status)));
  if (status && WIFEXITED(*status) && WEXITSTATUS(*status) != 0)
    return common::format(
        "the evaluation ended abnormally: its worker could not pass its result back (exit status "
        "%d)",
        WEXITSTATUS(*status));
  return "the evaluation ended abnormally: its result did not come back whole";
}

// A worker: in a process group of its own (it and whatever it starts are ended together), ended
// when its parent ends; evaluates its items in turn and sends each outcome down `out`. Never
// returns.
[[noreturn]] void worker(pid_t parent, int out, const std::vector<size_t>& items,
                         const std::function<Outcome(size_t)>& work) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) std::_Exit(1);  // the parent ended before the line above
  // the worker waits for the programs it starts (gnuplot) itself, whatever its parent ignores
  std::signal(SIGCHLD, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
  int status = 0;
  for (size_t i : items) {
    try {
      if (!write_all(out, framed(i, serialized(work(i))))) std::_Exit(1);
    } catch (...) {
      status = 1;
    }
  }
  std::_Exit(status);
}

// The pool of one run_workers call: the groups of items, the workers running, the outcomes.
class WorkerPool {
 public:
  WorkerPool(const std::vector<std::vector<std::string>>& keys, int jobs,
             const std::function<Outcome(size_t)>& work,
             const std::function<Outcome(size_t, const std::string&)>& lost,
             const std::function<void(size_t, const Outcome&)>& ready)
      : jobs_(size_t(jobs < 1 ? 1 : jobs)),
        work_(work),
        lost_(lost),
        ready_(ready),
        done_(keys.size()) {
    // items joined through their keys (union-find, the first item of a set its root)
    std::vector<size_t> root(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) root[i] = i;
    auto find = [&](size_t i) {
      while (root[i] != i) i = root[i] = root[root[i]];
      return i;
    };
    std::map<std::string, size_t> first_with;
    for (size_t i = 0; i < keys.size(); ++i)
      for (const std::string& k : keys[i]) {
        auto [it, added] = first_with.emplace(k, i);
        if (added) continue;
        size_t a = find(it->second), b = find(i);
        if (a != b) root[std::max(a, b)] = std::min(a, b);
      }
    std::map<size_t, size_t> group_of;
    for (size_t i = 0; i < keys.size(); ++i) {
      auto [it, added] = group_of.emplace(find(i), groups_.size());
      if (added) groups_.emplace_back();
      groups_[it->second].push_back(i);
    }
  }
  // Whatever ends the batch early, no worker (nor anything it started) is left running.
  ~WorkerPool() {
    for (const Running& w : running_) ::kill(-w.pid, SIGKILL);
    for (Running& w : running_) {
      ::close(w.fd);
      while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void run() {
    while (next_group_ < groups_.size() || !running_.empty()) {
      while (next_group_ < groups_.size() && running_.size() < jobs_) start(next_group_++);
      deliver();
      if (!running_.empty()) wait_for_output();
    }
    deliver();
  }

 private:
  struct Running {
    pid_t pid;
    int fd;  // the read end of its pipe
    size_t group;
    std::string bytes;  // what has come and is not yet a whole frame
  };

  void start(size_t g) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return lose_group(g, "no pipe could be made", errno);
    std::fflush(nullptr);
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      worker(parent, fds[1], groups_[g], work_);
    }
    int err = errno;
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return lose_group(g, "no worker could be started", err);
    }
    // set here too, so that the group exists before this process may end it
    ::setpgid(pid, pid);
    running_.push_back({pid, fds[0], g, {}});
  }

  void lose_group(size_t g, const char* what, int err) {
    std::string why = std::string(what) + ": " + std::strerror(err);
    for (size_t i : groups_[g])
      if (!done_[i]) done_[i] = lost_(i, why);
  }

  // Waits until a worker has sent something or ended, and takes it.
  void wait_for_output() {
    std::vector<pollfd> fds;
    for (const Running& w : running_) fds.push_back({w.fd, POLLIN, 0});
    if (::ppoll(fds.data(), fds.size(), nullptr, nullptr) < 0) return;  // EINTR: again
    for (size_t k = fds.size(); k-- > 0;) {
      if (fds[k].revents == 0) continue;
      Running& w = running_[k];
      char buffer[65536];
      ssize_t n = ::read(w.fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n > 0) {
        w.bytes.append(buffer, size_t(n));
        take_outcomes(w);
        continue;
      }
      ended(w);
      running_.erase(running_.begin() + long(k));
    }
  }

  void take_outcomes(Running& w) {
    size_t item = 0;
    std::string bytes;
    while (take_frame(w.bytes, item, bytes)) {
      std::optional<Outcome> o = deserialized(bytes);
      if (o && item < done_.size() && !done_[item]) done_[item] = *o;
    }
  }

  // The end of its output: the worker has ended (or is ending); its items without an outcome are
  // lost, saying why.
  void ended(Running& w) {
    ::close(w.fd);
    int status = 0;
    pid_t got;
    while ((got = ::waitpid(w.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // ECHILD: the system reaped it (SIGCHLD ignored); what came through the pipe is all there is
    std::optional<int> known;
    if (got == w.pid) known = status;
    for (size_t i : groups_[w.group])
      if (!done_[i]) done_[i] = lost_(i, why_lost(known));
  }

  void deliver() {
    while (next_ready_ < done_.size() && done_[next_ready_]) {
      ready_(next_ready_, *done_[next_ready_]);
      ++next_ready_;
    }
  }

  size_t jobs_;
  const std::function<Outcome(size_t)>& work_;
  const std::function<Outcome(size_t, const std::string&)>& lost_;
  const std::function<void(size_t, const Outcome&)>& ready_;
  std::vector<std::vector<size_t>> groups_;  // in the order their first item is given
  std::vector<std::optional<Outcome>> done_;
  std::vector<Running> running_;
  size_t next_group_ = 0, next_ready_ = 0;
};

}  // namespace

void run_workers(const std::vector<std::vector<std::string>>& keys, int jobs,
                 const std::function<Outcome(size_t)>& work,
                 const std::function<Outcome(size_t, const std::string&)>& lost,
                 const std::function<void(size_t, const Outcome&)>& ready) {
  WorkerPool(keys, jobs, work, lost, ready).run();
}

std::vector<std::string> building_keys(const std::string& building) {
  try {
    BuildingPath b = locate_building(building);
    std::error_code ec;
    auto key = [&](const std::string& path) {
      fs::path p = fs::weakly_canonical(fs::absolute(path.empty() ? "." : path, ec), ec);
      return ec ? "\n" + path : p.string();
    };
    std::vector<std::string> keys = {key(b.folder)};
    std::vector<FloorPlan> plans;
    try {
      plans = plan_floors(b);
    } catch (const std::exception&) {
      // a building file that cannot be read: its evaluation says why
    }
    for (const FloorPlan& p : plans)
      keys.push_back(key(p.story_file[0] == '/' ? p.story_file : b.folder + p.story_file));
    return keys;
  } catch (const std::exception&) {
    // not located: a key of its own; its evaluation says why
  }
  return {"\n" + building};
}

void write_table(const std::string& file, const std::vector<Outcome>& outcomes, bool sampled,
                 bool force) {
  common::OutputFile f(file, common::OutputFile::result, "", force);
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

#include "rcplot/gnuplot.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/stop.h"
#include "rcplot/script.h"

namespace rcplot {

std::string find_on_path(const std::string& program, const std::string& path_list) {
  size_t start = 0;
  for (;;) {
    // An end of npos marks the last entry, which is still tried before the search gives up. "a::b"
    // tries "a", "." and "b"; an empty list is one empty entry, so it means ".".
    size_t end = path_list.find(':', start);
    std::string folder =
        path_list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

std::string find_gnuplot() {
  const char* path = std::getenv("PATH");
  std::string found =
      find_on_path("gnuplot", path == nullptr ? "/usr/local/bin:/usr/bin:/bin" : path);
  if (found.empty())
    common::stop(
        "\nrcplot: gnuplot was not found on PATH. It draws the pictures: install it with "
        "rcplot/install-deps.sh (Debian package gnuplot-nox, with its cairo terminals).");
  return found;
}

namespace {

// A started gnuplot: its process and the pipe of its messages.
struct Child {
  pid_t pid = -1;
  int messages = -1;
};

// Starts `gnuplot` with `args` in `folder` ("" for this one), its standard output and error into
// a pipe and standard input from `input` (-1: /dev/null); `keep` are descriptors it inherits (the
// pictures' pipes). It dies with this process. SIGCHLD must not be ignored while it runs (see
// below).
Child start(const std::string& gnuplot, const std::vector<std::string>& args,
            const std::string& folder, const std::vector<int>& keep, int input = -1) {
  std::vector<char*> argv = {const_cast<char*>("gnuplot")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0)
    common::stop("\nrcplot: cannot start gnuplot: %s", std::strerror(errno));
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(out[0]);
    ::close(out[1]);
    common::stop("\nrcplot: cannot start gnuplot: %s", std::strerror(e));
  }
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec. Killed when this process ends, however.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(125);
    int in = input >= 0 ? input : ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    for (int fd : keep) ::fcntl(fd, F_SETFD, 0);
    ::signal(SIGXFSZ, SIG_DFL);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execv(gnuplot.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  return {pid, out[0]};
}

// How a child ended, as a text for a message; empty when it ended with status 0.
std::string ending_of(pid_t pid) {
  int status = 0;
  pid_t r;
  while ((r = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (r < 0) return common::format("cannot tell how it ended: %s", std::strerror(errno));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  std::string how = WIFEXITED(status)
                        ? common::format("exit status %d", WEXITSTATUS(status))
                        : common::format("signal %d", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) how += ", folder not accessible";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) how += ", could not be started";
  return how;
}

std::string trimmed_end(std::string m) {
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m;
}

// A signal's disposition for a while, then the earlier one again. SIGCHLD is kept at its default
// while gnuplot runs: with SIGCHLD ignored the system reaps the child itself and its exit status
// is lost. SIGPIPE is ignored while gnuplot is given its commands: a gnuplot that has died is an
// error to report, not the end of this process.
class SignalFor {
 public:
  SignalFor(int signal, void (*handler)(int)) : signal_(signal) {
    struct sigaction a = {};
    a.sa_handler = handler;
    ::sigemptyset(&a.sa_mask);
    ::sigaction(signal, &a, &old_);
  }
  ~SignalFor() { ::sigaction(signal_, &old_, nullptr); }
  SignalFor(const SignalFor&) = delete;
  SignalFor& operator=(const SignalFor&) = delete;

 private:
  int signal_;
  struct sigaction old_ = {};
};

}  // namespace

void run_gnuplot(const std::string& gnuplot, const std::string& folder,
                 const std::string& script_name) {
  SignalFor sigchld(SIGCHLD, SIG_DFL);
  // The script is passed as "./NAME": a name beginning with '-' cannot be taken for an option.
  Child c = start(gnuplot, {"./" + script_name}, folder, {});
  std::string messages;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(c.messages, buf, sizeof buf);
    if (n > 0) {
      if (messages.size() < 20000) messages.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  ::close(c.messages);
  std::string how = ending_of(c.pid);
  if (how.empty()) return;
  messages = trimmed_end(messages);
  common::stop("\nrcplot: gnuplot failed on %s/%s (%s)%s%s", folder.c_str(), script_name.c_str(),
               how.c_str(), messages.empty() ? "" : ":\n", messages.c_str());
}

namespace {

// A picture that gnuplot writes into a pipe and this process into its file.
struct Picture {
  std::string path;
  int fd = -1;  // the read end; -1 once gnuplot has closed it
  std::unique_ptr<common::OutputFile> file;
  std::string tail;  // its last bytes, to tell whether it is complete
  bool png = false;
};

// Whether a picture's bytes end as a whole picture does: a PNG with its end chunk, an SVG with its
// closing tag.
bool complete(const Picture& p) {
  static const std::string png_end("IEND\xae\x42\x60\x82", 8);
  return p.png ? p.tail.ends_with(png_end) : trimmed_end(p.tail).ends_with("</svg>");
}

}  // namespace

void draw_scripts(const std::string& gnuplot, const std::vector<Drawing>& drawings, bool force) {
  if (drawings.empty()) return;
  SignalFor sigchld(SIGCHLD, SIG_DFL), sigpipe(SIGPIPE, SIG_IGN);
  std::vector<Picture> pictures;
  std::vector<int> write_ends;
  auto close_all = [&] {
    for (int fd : write_ends) ::close(fd);
    write_ends.clear();
    for (Picture& p : pictures)
      if (p.fd >= 0) {
        ::close(p.fd);
        p.fd = -1;
      }
  };
  std::string driver;
  try {
    for (const Drawing& d : drawings) {
      for (const std::string* path : {&d.script, &d.png, &d.svg})
        for (char c : *path)
          if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            common::stop("\nrcplot: the file name <%s> holds a control character; rename the file",
                         path->c_str());
      int fds[2][2];
      for (int k = 0; k < 2; ++k) {
        if (::pipe2(fds[k], O_CLOEXEC) != 0)
          common::stop("\nrcplot: cannot start gnuplot: %s", std::strerror(errno));
        write_ends.push_back(fds[k][1]);
        Picture p;
        p.path = k == 0 ? d.png : d.svg;
        p.fd = fds[k][0];
        p.png = k == 0;
        pictures.push_back(std::move(p));
      }
      driver += common::format(
          "reset session\npng_file = '/dev/fd/%d'\nsvg_file = '/dev/fd/%d'\nload %s\n", fds[0][1],
          fds[1][1], quoted(d.script).c_str());
    }
    for (Picture& p : pictures)
      p.file = std::make_unique<common::OutputFile>(p.path, common::OutputFile::result, "", force);
  } catch (...) {
    close_all();
    throw;
  }
  // The commands that load each script come through gnuplot's standard input.
  int commands[2];
  if (::pipe2(commands, O_CLOEXEC) != 0) {
    close_all();
    common::stop("\nrcplot: cannot start gnuplot: %s", std::strerror(errno));
  }
  Child c;
  try {
    c = start(gnuplot, {}, "", write_ends, commands[0]);
  } catch (...) {
    ::close(commands[0]);
    ::close(commands[1]);
    close_all();
    throw;
  }
  ::close(commands[0]);
  for (int fd : write_ends) ::close(fd);
  write_ends.clear();
  int to_gnuplot = commands[1];
  size_t sent = 0;

  std::string messages;
  try {
    std::vector<pollfd> polled;
    std::vector<char> buf(65536);
    for (;;) {
      polled.clear();
      if (to_gnuplot >= 0) polled.push_back({to_gnuplot, POLLOUT, 0});
      if (c.messages >= 0) polled.push_back({c.messages, POLLIN, 0});
      for (const Picture& p : pictures)
        if (p.fd >= 0) polled.push_back({p.fd, POLLIN, 0});
      if (polled.empty()) break;
      if (::poll(polled.data(), polled.size(), -1) < 0) {
        if (errno == EINTR) continue;
        common::stop("\nrcplot: cannot read from gnuplot: %s", std::strerror(errno));
      }
      for (const pollfd& q : polled) {
        if (q.revents == 0) continue;
        if (q.fd == to_gnuplot) {
          ssize_t n = (q.revents & POLLOUT) != 0
                          ? ::write(to_gnuplot, driver.data() + sent, driver.size() - sent)
                          : -1;
          if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
          if (n > 0) sent += size_t(n);
          if (n < 0 || sent == driver.size()) {  // all sent, or gnuplot reads no more
            ::close(to_gnuplot);
            to_gnuplot = -1;
          }
          continue;
        }
        ssize_t n = ::read(q.fd, buf.data(), buf.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) common::stop("\nrcplot: cannot read from gnuplot: %s", std::strerror(errno));
        std::string_view data(buf.data(), size_t(n));
        if (q.fd == c.messages) {
          if (n == 0) {
            ::close(c.messages);
            c.messages = -1;
          } else if (messages.size() < 20000) {
            messages.append(data);
          }
          continue;
        }
        for (Picture& p : pictures) {
          if (p.fd != q.fd) continue;
          if (n == 0) {
            ::close(p.fd);
            p.fd = -1;
            break;
          }
          p.file->write(data);
          p.tail.append(data);
          if (p.tail.size() > 64) p.tail.erase(0, p.tail.size() - 64);
          break;
        }
      }
    }
  } catch (...) {
    ::kill(c.pid, SIGKILL);
    ending_of(c.pid);
    if (to_gnuplot >= 0) ::close(to_gnuplot);
    if (c.messages >= 0) ::close(c.messages);
    close_all();
    throw;
  }
  std::string how = ending_of(c.pid);
  if (!how.empty()) {
    messages = trimmed_end(messages);
    std::string scripts = drawings.front().script;
    if (drawings.size() > 1) scripts += common::format(" and %zu more", drawings.size() - 1);
    common::stop("\nrcplot: gnuplot failed on %s (%s)%s%s", scripts.c_str(), how.c_str(),
                 messages.empty() ? "" : ":\n", messages.c_str());
  }
  for (const Picture& p : pictures)
    if (!complete(p))
      common::stop("\nrcplot: gnuplot did not finish <%s> (script <%s>)%s%s", p.path.c_str(),
                   drawings[size_t(&p - pictures.data()) / 2].script.c_str(),
                   messages.empty() ? "" : ":\n", trimmed_end(messages).c_str());
  for (Picture& p : pictures) p.file->commit();
}

}  // namespace rcplot

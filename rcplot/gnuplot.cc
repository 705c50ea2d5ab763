#include "rcplot/gnuplot.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/stop.h"

namespace rcplot {

std::string find_on_path(const std::string& program, const std::string& path_list) {
  size_t start = 0;
  for (;;) {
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

void run_gnuplot(const std::string& gnuplot, const std::string& folder,
                 const std::string& script_name) {
  // The script is passed as "./NAME": a name beginning with '-' cannot be taken for an option.
  std::string script_arg = "./" + script_name;
  std::vector<char*> argv = {const_cast<char*>("gnuplot"), script_arg.data(), nullptr};

  int out[2];
  const pid_t parent = ::getpid();
  if (::pipe(out) != 0) common::stop("\nrcplot: cannot start gnuplot: %s", std::strerror(errno));
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(out[0]);
    ::close(out[1]);
    common::stop("\nrcplot: cannot start gnuplot: %s", std::strerror(e));
  }
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec. gnuplot ends with the process that waits
    // for it, also when that one is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(126);
    int null_in = ::open("/dev/null", O_RDONLY);
    if (null_in >= 0) ::dup2(null_in, 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execv(gnuplot.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string messages;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n > 0) {
      if (messages.size() < 20000) messages.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  ::close(out[0]);
  int status = 0;
  pid_t waited;
  while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  // a gnuplot whose end cannot be known (reaped by the system, SIGCHLD ignored) is no success
  if (waited != pid)
    common::stop("\nrcplot: cannot tell how gnuplot ended on %s/%s: %s", folder.c_str(),
                 script_name.c_str(), std::strerror(errno));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::string how = WIFEXITED(status)
                        ? common::format("exit status %d", WEXITSTATUS(status))
                        : common::format("signal %d", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) how += ", folder not accessible";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) how += ", could not be started";
  while (!messages.empty() && (messages.back() == '\n' || messages.back() == ' '))
    messages.pop_back();
  common::stop("\nrcplot: gnuplot failed on %s/%s (%s)%s%s", folder.c_str(), script_name.c_str(),
               how.c_str(), messages.empty() ? "" : ":\n", messages.c_str());
}

}  // namespace rcplot

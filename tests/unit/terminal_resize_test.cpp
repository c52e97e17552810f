// The terminal platform on a pseudo-terminal of its own: a terminal too
// small for the editor that grows to 80 x 25 gets the screen while the wait
// for a key still runs, not when that wait ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/terminal_platform.h"

namespace qz {
namespace {

void SetSize(int fd, unsigned short columns, unsigned short rows) {
  winsize ws{};
  ws.ws_col = columns;
  ws.ws_row = rows;
  ::ioctl(fd, TIOCSWINSZ, &ws);
}

// What the terminal shows from now on until `want` came, or `limit` ms
// passed without it.
bool ReadUntil(int fd, const std::string& want, std::string& got, int limit) {
  for (int waited = 0; waited < limit && got.find(want) == std::string::npos; waited += 50) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got.find(want) != std::string::npos;
}

TEST(TerminalResizeTest, GrowingLargeEnoughDrawsTheScreenWithinTheWait) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave = ::ptsname(master);
  SetSize(master, 80, 24);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The pseudo-terminal becomes the child's own controlling terminal, as
    // a shell would give it.
    ::setsid();
    int fd = ::open(slave.c_str(), O_RDWR);
    if (fd < 0 || ::ioctl(fd, TIOCSCTTY, 0) != 0) ::_exit(2);
    ::dup2(fd, STDIN_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::setenv("TERM", "xterm", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    TerminalPlatform platform;
    if (!platform.open()) ::_exit(3);
    // One wait far longer than the test: only a draw during it shows.
    platform.waitForKey(60000);
    ::_exit(0);
  }
  std::string shown;
  EXPECT_TRUE(ReadUntil(master, "This one is 80 x 24.", shown, 20000)) << shown;
  // The editor's own screen is the only thing written from here on.
  ReadUntil(master, "\x01never", shown, 300);
  shown.clear();
  SetSize(master, 80, 25);
  // The whole screen is drawn afresh: it starts with a clear.
  EXPECT_TRUE(ReadUntil(master, "\x1b[2J", shown, 10000))
      << "nothing was drawn within the wait after the terminal grew";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
}

}  // namespace
}  // namespace qz

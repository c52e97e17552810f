// qz [FILE]: the first argument only; --help and --version; the editor on
// the terminal platform.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/editor.h"
#include "core/startup.h"
#include "platform/terminal/terminal_platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: qz [FILE]\n"
    "QZ, a full-screen text editor. FILE may be a name or a wildcard pattern\n"
    "(\"*.TXT\"), which opens a list to pick from. Only the first argument is used.\n"
    "In the editor, F1 shows the help pages and Alt+X ends the program.\n";

}  // namespace

int main(int argc, char** argv) {
  const char* argument = argc > 1 ? argv[1] : "";
  if (std::strcmp(argument, "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::strcmp(argument, "--version") == 0) {
    std::fputs("qz 1.0\n", stdout);
    return 0;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("qz: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  qz::TerminalPlatform platform;
  if (!platform.open()) return 1;
  qz::Editor ed{platform};
  ed.argument = argument;
  int code = qz::RunEditor(ed);
  platform.close();
  return code;
}

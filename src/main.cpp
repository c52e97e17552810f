// qz [FILE]: the first argument only; --help, --version and the key check
// --keys; the editor on the terminal platform.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "console/keyboard.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "core/startup.h"
#include "platform/terminal/key_check.h"
#include "platform/terminal/terminal_platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: qz [FILE]\n"
    "       qz --keys\n"
    "QZ, a full-screen text editor. FILE may be a name or a wildcard pattern\n"
    "(\"*.TXT\"), which opens a list to pick from. Only the first argument is used.\n"
    "In the editor, F1 shows the help pages and Alt+X ends the program.\n"
    "--keys shows what the terminal sends for each key and what QZ makes of it,\n"
    "until Esc is pressed twice.\n";

// What the editor makes of a BIOS pair: its own key read, then the key
// table's name.
qz::EditorKey EditorKeyFor(qz::TerminalPlatform& platform, qz::Editor& ed, qz::BiosKey key) {
  platform.pushKey(key);
  qz::EditorKey k;
  k.code = qz::ReadKeyCode(ed);
  const char* name = qz::KeyCodeName(k.code);
  if (k.code == qz::key::kF1) {
    k.name = "F1 (help)";
  } else if (k.code == qz::key::kAltI) {
    k.name = "Alt+I (character table)";
  } else if (name != nullptr && *name != '\0') {
    k.name = name;
  } else if (k.code >= 0x20 && k.code < 0x7F) {
    k.name = std::string("types '") + static_cast<char>(k.code) + "'";
  } else if (k.code < 256) {
    char b[32];
    std::snprintf(b, sizeof b, "types byte %02Xh", k.code);
    k.name = b;
  } else {
    k.name = "(no function)";
  }
  return k;
}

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
  bool keyCheck = std::strcmp(argument, "--keys") == 0;
  platform.setKeyCheck(keyCheck);
  if (!platform.open()) return 1;
  qz::Editor ed{platform};
  int code = 0;
  if (keyCheck) {
    qz::RunKeyCheck(platform, [&](qz::BiosKey key) { return EditorKeyFor(platform, ed, key); });
  } else {
    ed.argument = argument;
    code = qz::RunEditor(ed);
  }
  platform.close();
  return code;
}

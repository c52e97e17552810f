// qz [FILE]: the first file argument only; --help (-h), --version and the
// key check --keys; "--" ends the options; the editor on the terminal platform.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "core/startup.h"
#include "platform/terminal/key_check.h"
#include "platform/terminal/terminal_platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: qz [FILE]\n"
    "       qz -- FILE\n"
    "       qz --keys | -h | --help | --version\n"
    "QZ, a full-screen text editor. FILE may be a name or a wildcard pattern,\n"
    "quoted so that the shell leaves it alone ('*.TXT'), which opens a list to\n"
    "pick from. Only the first FILE is used. \"--\" ends the options, so that\n"
    "a FILE may start with \"-\".\n"
    "In the editor, F1 shows the help pages and Alt+X ends the program.\n"
    "--keys shows what the terminal sends for each key and what QZ makes of it,\n"
    "until Esc is pressed twice.\n";

// The command line: options up to "--", then the file arguments.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool keys = false;
  std::string unknown;  // the first argument that is no option, starting with "-"
  std::vector<std::string> files;
};

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone "-" is no option; it is taken as a file name.
    if (!options || arg.size() < 2 || arg[0] != '-') {
      line.files.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--keys") {
      line.keys = true;
    } else if (line.unknown.empty()) {
      line.unknown = arg;
    }
  }
  return line;
}

// A name as it may go to the terminal: control bytes as \xNN.
std::string Printable(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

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
  CommandLine line = ParseCommandLine(argc, argv);
  // An unknown option touches no file and starts nothing.
  if (!line.unknown.empty()) {
    std::fprintf(stderr, "qz: unknown option %s (qz --help shows the usage)\n",
                 Printable(line.unknown).c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (line.version) {
    std::fputs("qz 1.0\n", stdout);
    return 0;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("qz: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  qz::TerminalPlatform platform;
  platform.setKeyCheck(line.keys);
  if (!platform.open()) return 1;
  qz::Editor ed{platform};
  int code = 0;
  if (line.keys) {
    qz::RunKeyCheck(platform, [&](qz::BiosKey key) { return EditorKeyFor(platform, ed, key); });
  } else {
    if (!line.files.empty()) ed.argument = line.files.front();
    code = qz::RunEditor(ed);
  }
  platform.close();
  // Only the first file is opened; the user learns what was left out once
  // the terminal is theirs again.
  if (!line.keys && line.files.size() > 1) {
    std::string rest;
    for (size_t i = 1; i < line.files.size(); ++i) rest += " " + Printable(line.files[i]);
    std::fprintf(stderr, "qz: only the first file was opened; ignored:%s\n", rest.c_str());
  }
  return code;
}

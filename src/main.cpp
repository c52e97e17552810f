// qz [+LINE[:COLUMN]] [FILE | -]: the first file argument only, "-" for
// standard input; --help (-h), --version and the key check --keys; "--"
// ends the options; the editor on the terminal platform.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "core/startup.h"
#include "files/start_position.h"
#include "platform/terminal/key_check.h"
#include "platform/terminal/terminal_platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: qz [FILE]\n"
    "       qz +LINE[:COLUMN] FILE\n"
    "       qz [+LINE[:COLUMN]] -\n"
    "       qz -- FILE\n"
    "       qz --keys | -h | --help | --version\n"
    "QZ, a full-screen text editor. FILE may be a name or a wildcard pattern,\n"
    "quoted so that the shell leaves it alone ('*.TXT'), which opens a list to\n"
    "pick from. Only the first FILE is used. \"-\" reads the text from standard\n"
    "input into a window without a name. +LINE starts on that line (+ alone on\n"
    "the last). \"--\" ends the options, so that a FILE may start with \"-\" or \"+\".\n"
    "In the editor, F1 shows the help pages and Alt+X ends the program.\n"
    "--keys shows what the terminal sends for each key and what QZ makes of it,\n"
    "until Esc is pressed twice.\n"
    "\n"
    "New texts are DOS texts (CR LF line ends, a ^Z at the end); Linux settings\n"
    "go into $XDG_CONFIG_HOME/qz/qz.conf (~/.config/qz/qz.conf), one a line:\n"
    "  text = unix          new texts with LF line ends (QZ_TEXT=unix)\n"
    "  tab = tab            Tab types a TAB byte in a Unix text\n"
    "  escdelay = 50        milliseconds after a lone Esc (QZ_ESCDELAY)\n"
    "  printer = |lp -d Q   where Alt+P prints (QZ_PRINTER): a device or file,\n"
    "                       or |command; by default /dev/lp0, else |lp\n";

// The command line: options up to "--", then the file arguments.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool keys = false;
  bool standardInput = false;  // the first file is "-": the text comes on standard input
  std::optional<qz::StartPosition> position;
  std::string unknown;  // the first argument that is no option, starting with "-"
  std::vector<std::string> files;
};

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone "-" is no option but standard input, in the place of a file.
    auto position = options ? qz::ParseStartPosition(arg) : std::nullopt;
    if (position) {
      line.position = position;
    } else if (!options || arg.size() < 2 || arg[0] != '-') {
      if (options && arg == "-" && line.files.empty()) line.standardInput = true;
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

// Standard input, as far as a text can hold it and one byte more (which
// makes the read a partial one), into a file in memory; its name, or
// empty when that cannot be made. Standard input is then the terminal.
std::string TakeStandardInput() {
  int fd = ::memfd_create("qz-input", MFD_CLOEXEC);
  if (fd < 0) return std::string();
  std::vector<char> buffer(qz::kTextBufferSize + 1);
  size_t got = 0;
  while (got < buffer.size()) {
    ssize_t n = ::read(STDIN_FILENO, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  for (size_t at = 0; at < got;) {
    ssize_t n = ::write(fd, buffer.data() + at, got - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return std::string();
    }
    at += static_cast<size_t>(n);
  }
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0 || ::dup2(tty, STDIN_FILENO) < 0) {
    ::close(fd);
    return std::string();
  }
  ::close(tty);
  return "/proc/self/fd/" + std::to_string(fd);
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
  std::string input;
  if (line.standardInput && !line.keys) {
    if (isatty(STDIN_FILENO)) {
      std::fputs("qz: - reads a text from standard input, which is the terminal\n", stderr);
      return 2;
    }
    if (!isatty(STDOUT_FILENO)) {
      std::fputs("qz: standard output must be a terminal\n", stderr);
      return 1;
    }
    input = TakeStandardInput();
    if (input.empty()) {
      std::fprintf(stderr, "qz: cannot read standard input: %s\n", std::strerror(errno));
      return 1;
    }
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
    qz::LoadUserConf(ed);
    qz::RunKeyCheck(platform, [&](qz::BiosKey key) { return EditorKeyFor(platform, ed, key); });
  } else {
    if (!line.files.empty()) ed.argument = line.standardInput ? input : line.files.front();
    ed.argumentIsInput = line.standardInput;
    ed.startPosition = line.position;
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
  // A line of qz.conf that could not be read is told once, now that the
  // terminal shows it.
  for (const std::string& problem : ed.user.userConf.problems)
    std::fprintf(stderr, "qz: %s\n", Printable(problem).c_str());
  return code;
}

// Fuzz target: a byte stream decoded into keys drives the whole editor on
// the headless platform, with files in a private directory, random
// settings, memory budget and printer faults, and a clock that moves; every
// window's invariants are checked after every key. Some runs end with the
// terminal gone, and every changed text must then be on disk byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/refresh.h"
#include "core/startup.h"
#include "files/emergency_save.h"
#include "fuzz_harness.h"
#include "platform/headless/key_names.h"
#include "text/text_form.h"

namespace {

using qz::BiosKey;

// Keys the prompts wait for: answers, digits for the number fields and the
// capitals of the setup menu's lines.
const char* const kAnswers[] = {
    "Esc", "Enter", "Backspace", "Y", "N", "y", "n", "0", "1", "2", "3", "5", "9", "D",    "E",
    "F",   "P",     "S",         "C", "T", "K", "B", "W", "A", "I", "L", "X", " ", "Home", "End"};
// Names typed at the file prompts, each followed by Enter. None holds a
// "/", so nothing is ever written outside the run's own directory.
const char* const kNames[] = {"A.TXT", "B.TXT", "*.*", "*.TXT", "SUB", "NEW.TXT",
                              "EMPTY", "..",    "CUT", "S*",    "~",   "A.BAK"};

struct Stream {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool empty() const { return at >= size; }
  uint8_t next() { return at < size ? data[at++] : 0; }
};

// Every key the BIOS names: each command of the key table and the keys
// bound to nothing.
std::vector<BiosKey> NamedKeys() {
  std::vector<BiosKey> keys;
  for (const std::string& name : qz::KeyNames())
    if (auto k = qz::KeyForName(name)) keys.push_back(*k);
  return keys;
}

// A "/" typed would let a name leave the run's directory.
uint8_t NoSlash(uint8_t c) {
  return c == '/' ? '\\' : c;
}

// The keys of one token of the stream.
void QueueToken(Stream& s, const std::vector<BiosKey>& named, qz::HeadlessPlatform& p) {
  uint8_t kind = s.next();
  uint8_t value = s.next();
  if (kind < 70) {
    p.pushKey(named[value % named.size()]);
  } else if (kind < 120) {
    const char* answer = kAnswers[value % std::size(kAnswers)];
    if (auto k = qz::KeyForName(answer))
      p.pushKey(*k);
    else
      p.pushText(answer);
  } else if (kind < 135) {
    p.pushText(kNames[value % std::size(kNames)]);
    p.pushKey("Enter");
  } else if (kind < 235) {
    p.pushKey(BiosKey{NoSlash(static_cast<uint8_t>(0x20 + value % 0x5F)), 0});
  } else {
    // Any pair at all, also those no keyboard sends.
    p.pushKey(BiosKey{NoSlash(value), static_cast<uint8_t>(kind == 255 ? s.next() : 0)});
  }
}

void Write(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

std::string Read(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void MakeFiles() {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + " of (some) text.\r\n";
  Write("A.TXT", lines);
  std::string big;
  while (big.size() < 60000) big += "The quick brown fox jumps over the lazy dog; 0123456789.\r\n";
  Write("B.TXT", big);
  Write("EMPTY", "");
  Write("CUT", "before\x1A after");
  std::filesystem::create_directory("SUB");
  Write("SUB/C.TXT", "in a directory\r\n");
}

// The report shows control bytes, backslashes and stray bytes of a name as
// \xHH; this gives the name back.
std::string Unescaped(const std::string& shown) {
  std::string name;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\\' && i + 3 < shown.size() && shown[i + 1] == 'x') {
      name += static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      name += shown[i];
    }
  }
  return name;
}

// After the emergency save: each changed window's text with its end mark
// is in the file its report line names.
void CheckEmergencySave(qz::Editor& ed) {
  char report[16384];
  std::string lines(report, qz::EmergencySave(ed, report, sizeof report));
  for (int i = 1; i <= ed.win.windowCount; ++i) {
    const qz::EditWindow& w = qz::Window(ed, i);
    std::string head = std::string("qz: window ") + static_cast<char>('@' + i) + " saved to ";
    size_t at = lines.find(head);
    if (!w.changed) {
      if (at != std::string::npos) std::abort();
      continue;
    }
    if (at == std::string::npos) {
      std::fprintf(stderr, "window %d not saved: %s\n", i, lines.c_str());
      std::abort();
    }
    size_t from = at + head.size();
    std::string path = Unescaped(lines.substr(from, lines.find('\n', from) - from));
    // A DOS text with its end mark; a Unix text as a save writes it.
    std::string want(reinterpret_cast<const char*>(w.text), w.textEnd);
    if (w.form != qz::TextForm::Dos) {
      std::string disk(qz::kDiskGrowth * w.textEnd, '\0');
      disk.resize(qz::WindowToDisk(w, reinterpret_cast<qz::Byte*>(disk.data())));
      want = disk;
    }
    if (Read(path) != want) {
      std::fprintf(stderr, "window %d: %s does not hold its text (form %d, %zu bytes, want %zu)\n",
                   i, path.c_str(), static_cast<int>(w.form), Read(path).size(), want.size());
      std::abort();
    }
  }
}

// Key events run in this process, for the record of a long run: libFuzzer
// gives a target no other place to keep a count across inputs.
unsigned long long gKeysExecuted = 0;

void PrintKeysExecuted() {
  std::fprintf(stderr, "KEYS_EXECUTED=%llu\n", gKeysExecuted);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(PrintKeysExecuted);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const std::vector<BiosKey> named = NamedKeys();
  Stream in{data, size};
  qz::fuzz::TempDir dir;
  MakeFiles();
  // One window with no room for pop-ups, one window, or three.
  const uint8_t setup = in.next();
  const size_t budgets[] = {84000, 90000, 220000, 220000};
  qz::fuzz::BoxedPlatform platform(budgets[setup & 3], dir.path());
  platform.setMonochrome((setup & 4) != 0);
  platform.setEnvironment("HOME", dir.path());
  platform.setEnvironment("TMPDIR", dir.path());
  platform.setEnvironment("COMSPEC", (setup & 8) ? "/bin/sh" : "");
  platform.setExecuteResult((setup & 16) ? 2 : 0);
  platform.setProgramPath(dir.path() + "/qz");
  platform.setTime({23, 58, static_cast<uint16_t>(in.next() % 60), 0});
  if (setup & 32) platform.failPrinterAt(in.next() % 64, (setup & 64) ? 159 : 160);
  const bool hangUp = (setup & 128) != 0;
  qz::Editor ed{platform};
  if ((setup & 3) == 3) ed.argument = "A.TXT";
  if (!qz::StartUp(ed)) return 0;
  qz::ArmEmergencySave(ed);
  qz::Settings& st = ed.config.settings;
  uint8_t a = in.next(), b = in.next();
  st.wrapLength = static_cast<uint16_t>((a & 3) == 0 ? 0 : 10 + a % 70);
  st.tabSpacing = static_cast<uint16_t>((a >> 2) & 7);
  st.insertMode = (a & 0x20) == 0;
  st.autoIndent = (a & 0x40) == 0;
  st.autoSaveMinutes = (a & 0x80) ? 1 : 0;
  st.cursorType = static_cast<uint8_t>(1 + b % 4);
  st.showDots = (b & 0x04) != 0;
  st.makeBackup = (b & 0x08) != 0;
  st.saveOnExit = (b & 0x10) != 0;
  st.bell = (b & 0x20) != 0;
  st.keyClick = (b & 0x40) != 0;
  st.pageNumbers = (b & 0x80) != 0;
  st.pageLength = static_cast<uint16_t>((b & 3) == 0 ? 0 : b % 5);
  st.leftMargin = static_cast<uint16_t>(a % 3);
  st.topMargin = static_cast<uint16_t>(b % 3);
  while (!in.empty()) QueueToken(in, named, platform);
  size_t keys = 0;
  try {
    qz::MainLoop(ed, [&](qz::Editor& e) {
      ++gKeysExecuted;
      // Where the loop redraws next, the redraw is made here first, so that
      // the cursor is checked on the screen as the user would see it.
      bool idle = !platform.keyWaiting() && e.macro.macroDepth == 0;
      if (idle) qz::RefreshScreen(e);
      qz::fuzz::CheckInvariants(e, idle);
      // The clock moves on: twenty keys a minute.
      if (++keys % 3 == 0) platform.advanceSeconds(1);
    });
  } catch (const qz::OutOfKeys&) {
  }
  qz::fuzz::CheckInvariants(ed, false);
  qz::RefreshScreen(ed);
  qz::fuzz::CheckInvariants(ed, true);
  if (hangUp) CheckEmergencySave(ed);
  return 0;
}

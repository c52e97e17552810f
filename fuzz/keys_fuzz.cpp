// Fuzz target: a byte stream decoded into keys drives the whole editor on
// the headless platform, with random settings, memory budget and clock;
// every window's invariants are checked after every key.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/refresh.h"
#include "core/keytable.h"
#include "core/startup.h"
#include "fuzz_harness.h"
#include "platform/headless/key_names.h"

namespace {

using qz::BiosKey;

// Keys the editor's prompts wait for, so that questions get answered and
// commands are reached rather than stalled.
const char* const kAnswers[] = {"Esc", "Enter", "Y", "N", "y", "n", "1", "3", " ", "*"};

struct Decoder {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool empty() const { return at >= size; }
  uint8_t next() { return at < size ? data[at++] : 0; }
};

// One key from the stream: a bound command key, a prompt answer, a
// printable character or any byte at all.
BiosKey DecodeKey(Decoder& d, const std::vector<BiosKey>& commands) {
  uint8_t kind = d.next();
  uint8_t value = d.next();
  if (kind < 90) return commands[value % commands.size()];
  if (kind < 150) {
    const char* answer = kAnswers[value % std::size(kAnswers)];
    if (auto k = qz::KeyForName(answer)) return *k;
    return {static_cast<uint8_t>(answer[0]), 0};
  }
  if (kind < 240) return {static_cast<uint8_t>(0x20 + value % 0x5F), 0};
  return {value, 0};
}

std::vector<BiosKey> CommandKeys() {
  std::vector<BiosKey> keys;
  size_t count = 0;
  const std::string* names = qz::KeyNames(count);
  for (size_t i = 0; i < count; ++i)
    if (auto k = qz::KeyForName(names[i])) keys.push_back(*k);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Decoder d{data, size};
  const std::vector<BiosKey> commands = CommandKeys();
  qz::fuzz::TempDir dir;
  // A budget for one window or for three.
  size_t budget = (d.next() & 1) ? 220000 : 90000;
  qz::HeadlessPlatform platform(budget);
  platform.setEnvironment("HOME", dir.path());
  platform.setProgramPath(dir.path() + "/qz");
  platform.setTime({23, 58, static_cast<uint16_t>(d.next() % 60), 0});
  qz::Editor ed{platform};
  if (!qz::StartUp(ed)) return 0;
  uint8_t s = d.next();
  ed.settings.wrapLength = static_cast<uint16_t>((s & 3) == 0 ? 0 : 10 + s % 70);
  ed.settings.tabSpacing = static_cast<uint16_t>((s >> 2) & 7);
  ed.settings.insertMode = (s & 0x20) == 0;
  ed.settings.autoIndent = (s & 0x40) == 0;
  ed.settings.autoSaveMinutes = (s & 0x80) ? 1 : 0;
  ed.settings.cursorType = static_cast<uint8_t>(1 + s % 4);
  ed.settings.showDots = (s & 0x10) != 0;
  while (!d.empty()) platform.pushKey(DecodeKey(d, commands));
  size_t keys = 0;
  try {
    qz::MainLoop(ed, [&](qz::Editor& e) {
      qz::fuzz::CheckInvariants(e, false);
      // The clock moves on: twenty keys a minute.
      if (++keys % 3 == 0) platform.advanceSeconds(1);
    });
  } catch (const qz::OutOfKeys&) {
  }
  qz::fuzz::CheckInvariants(ed, false);
  qz::RefreshScreen(ed);
  qz::fuzz::CheckInvariants(ed, true);
  return 0;
}

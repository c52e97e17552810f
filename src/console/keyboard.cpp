// ReadKeyCode turns the platform's BIOS keys into key codes; GetKey adds what
// the editor does around each key.
#include "console/keyboard.h"

#include "console/errors.h"
#include "core/editor.h"
#include "files/save.h"
#include "macros/macros.h"
#include "screens/chartable.h"
#include "screens/help.h"

namespace qz {

namespace {

// How long one pass of the wait sleeps for a key before it reads the clock
// again; the auto-save counts whole minutes, so this only bounds its delay.
constexpr int kWaitSliceMs = 500;

void AutoSaveDueWindows(Editor& ed) {
  if (ed.config.settings.autoSaveMinutes == 0) return;
  TimeOfDay now = ed.platform.timeOfDay();
  for (int i = 1; i <= ed.win.windowCount; ++i) {
    EditWindow& w = Window(ed, i);
    uint16_t minutes = MinutesSince(w.savedAt, now);
    if (minutes < ed.config.settings.autoSaveMinutes || !w.changed || w.fileName.empty()) continue;
    // A save that would ask (a file only partly read, or changed on disk)
    // is left to the user; the window is looked at again an interval later.
    if (SaveWouldAsk(ed, i))
      w.savedAt = now;
    else
      SaveWindow(ed, i);
  }
}

}  // namespace

uint16_t MinutesSince(const TimeOfDay& saved, const TimeOfDay& now) {
  uint16_t minutes = saved.hour <= now.hour
                         ? static_cast<uint16_t>((now.hour - saved.hour) * 60)
                         : static_cast<uint16_t>((now.hour + 24 - saved.hour) * 60);
  minutes = static_cast<uint16_t>(minutes + now.minute - saved.minute);
  if (saved.second > now.second) minutes = static_cast<uint16_t>(minutes - 1);
  return minutes;
}

KeyCode ReadKeyCode(Editor& ed) {
  BiosKey k = ed.platform.readKey();
  // A character without a byte is refused like any key, and is no key.
  while (k == kRefusedKey) {
    Beep(ed);
    k = ed.platform.readKey();
  }
  switch (k.character) {
    case 0x00:
      if (k.scan == pc::kCharacterScan) ed.console.typedCharacter = ed.platform.takeCharacter();
      return k.scan == 0x03 ? 0 : static_cast<KeyCode>(256 + k.scan);
    case 0x08:
      return k.scan == 0x0E ? key::kBackspace : 8;
    case 0x09:
      return k.scan == 0x0F ? key::kTab : 9;
    case 0x0A:
      return k.scan == 0x1C ? key::kCtrlEnter : 10;
    case 0x0D:
      return k.scan == 0x1C ? key::kEnter : 13;
    case 0x1B:
      return k.scan == 0x01 ? key::kEsc : 27;
    default:
      return k.character;
  }
}

KeyCode GetKey(Editor& ed) {
  KeyCode k;
  // A playing macro gives its keys with no wait, auto-save or click.
  if (MacroPlaying(ed)) {
    k = NextMacroKey(ed);
  } else {
    ed.macro.keyFromMacro = false;
    ed.macro.keyEndedMacro = false;
    // Auto-save runs while the wait lasts, and at least once also when a
    // key is already waiting.
    do {
      AutoSaveDueWindows(ed);
    } while (!ed.platform.waitForKey(kWaitSliceMs));
    // Help and the character table are handled here, so they are there in
    // every prompt and field.
    do {
      k = ReadKeyCode(ed);
      if (k == key::kF1) ShowHelp(ed);
      if (k == key::kAltI) k = ShowCharTable(ed);
    } while (k == key::kF1 || k == key::kAltI);
    if (ed.config.settings.keyClick) ed.platform.tone(kClickTone.hertz, kClickTone.milliseconds);
    // A recording macro takes every key but the one that ends it.
    // A character key takes two more words, its character's high and low
    // halves.
    if (ed.macro.definingMacro != 0 && k != key::kAltD) {
      uint16_t& length = ed.config.macros.lengths[ed.macro.definingMacro - 1];
      const int words = k == key::kCharacter ? 3 : 1;
      if (length + words > kMacroLength) {
        ReportError(ed, Error::MacroTooLong);
        ed.macro.definingMacro = 0;
      } else {
        KeyCode* keys = ed.config.macros.keys[ed.macro.definingMacro - 1].data();
        keys[length++] = k;
        if (words == 3) {
          keys[length++] = static_cast<KeyCode>(ed.console.typedCharacter >> 16);
          keys[length++] = static_cast<KeyCode>(ed.console.typedCharacter & 0xFFFF);
        }
      }
    }
  }
  // A message shown before this key gives way to the status line again.
  ed.console.statusLineOn = true;
  return k;
}

void FlushKeys(Editor& ed) {
  while (ed.platform.keyWaiting()) ReadKeyCode(ed);
}

}  // namespace qz

// One line per input event, written straight to the terminal, with the
// editor's key code asked of the caller.
#include "platform/terminal/key_check.h"

#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/pc_keys.h"

namespace qz {

namespace {

// The editor's key code of Esc.
constexpr uint16_t kEscCode = 256 + pc::kEscChar;

std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  // Unsigned, since a negative char would be widened to int and print as ffffffc3 instead of c3.
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    if (!out.empty()) out += ' ';
    out += b;
  }
  return out;
}

// F11 and F12 of urxvt send what its family calls Shift+F1 and Shift+F2,
// which xterm's family calls F11 and F12: for those bytes, the line below
// the key says which of the two QZ takes them for.
std::string TwinNote(const InputEvent& e, const DecoderSettings& here, const std::string& term) {
  if (!e.recognised) return "";
  DecoderSettings other = here;
  other.tenKeyFamily = !here.tenKeyFamily;
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(e.bytes.data()), e.bytes.size());
  // Decodes the same bytes again as the other family of terminals would have them. The event is
  // already complete, so nothing more is waited for.
  DecodeResult there = DecodeKey(bytes, other, true);
  // Only a second reading that takes exactly the same bytes and gives a different key is worth a
  // note.
  if (!there.recognised || there.length != e.bytes.size() || there.event == e.event) return "";
  // The reading outside the ten-key family, whichever side it is on. ESC [ 23 ~ is F11 there and
  // Shift+F1 in the family, so it gets a note; ESC [ 25 ~ also differs (Shift+F1 against Shift+F3)
  // but names neither F11 nor F12, so it gets none.
  const KeyEvent& fKey = here.tenKeyFamily ? there.event : e.event;
  if (fKey.id != KeyId::F11 && fKey.id != KeyId::F12) return "";
  std::string mine = KeyEventName(e.event), theirs = KeyEventName(there.event);
  if (here.tenKeyFamily)
    return "  urxvt sends these bytes for " + theirs + " too: QZ takes them for " + mine + "\r\n";
  return "  rxvt and the Linux console send these bytes for " + theirs + "; with TERM=" + term +
         " QZ takes them for " + mine + "\r\n";
}

std::string Line(const InputEvent& e, const std::function<EditorKey(BiosKey)>& editorKey,
                 bool& isEsc) {
  // Cleared first, as only the Key case below can set it.
  isEsc = false;
  std::string what = e.recognised ? KeyEventName(e.event) : std::string("unknown sequence");
  std::string line = "bytes " + Hex(e.bytes) + "  " + what;
  char pair[64];
  switch (e.kind) {
    case InputEvent::Kind::Key: {
      EditorKey k = editorKey(e.key);
      std::snprintf(pair, sizeof pair, "  BIOS %02X,%02X  code %u  ", e.key.character, e.key.scan,
                    k.code);
      // The name is appended outside the fixed buffer, so its length has no limit here.
      line += pair + k.name;
      // Judged by the editor's code and not by the bytes, so Esc counts however the terminal
      // encodes it.
      isEsc = k.code == kEscCode;
      break;
    }
    case InputEvent::Kind::Refused:
      line += "  no code page 437 character: refused with a beep";
      break;
    case InputEvent::Kind::Paste:
      // Replaces the line begun above: a paste shows its size, not its bytes.
      line = "paste of " + std::to_string(e.text.size()) + " bytes";
      break;
    case InputEvent::Kind::Dropped:
      line += "  not a key of the PC keyboard: ignored";
      break;
    case InputEvent::Kind::Reply:
      line += "  terminal reply";
      break;
  }
  return line + "\r\n";
}

}  // namespace

void RunKeyCheck(TerminalPlatform& platform, const std::function<EditorKey(BiosKey)>& editorKey) {
  platform.settleKeyboard();
  const TerminalModes& m = platform.modes();
  // Null when TERM is unset; each use below puts an empty string in its place, as std::string
  // can't be built from null.
  const char* term = std::getenv("TERM");
  std::string protocol = m.kittyKeys         ? "kitty keyboard protocol"
                         : m.modifyOtherKeys ? "modifyOtherKeys requested"
                                             : "plain";
  platform.writeRaw(
      "QZ key check: press keys to see what the terminal sends. Esc twice ends.\r\n"
      "TERM=" +
      std::string(term ? term : "") + ", keys: " + protocol +
      (platform.linuxConsole() ? ", Linux console" : "") + "\r\n");
  // The erase byte matters only for control bytes, never for the function keys TwinNote compares.
  const DecoderSettings settings = DecoderSettingsFor(term ? term : "", 0x7F);
  int escapes = 0;
  while (escapes < 2) {
    InputEvent e;
    // A call that yields no event leaves the count alone, so a pause between two Esc presses does
    // no harm.
    if (!platform.nextCheckedEvent(e, 1000)) continue;
    // Skipped before the count, so a terminal reply arriving between two Esc presses doesn't part
    // them.
    if (e.kind == InputEvent::Kind::Reply) continue;
    bool isEsc = false;
    platform.writeRaw(Line(e, editorKey, isEsc) + TwinNote(e, settings, term ? term : ""));
    // Line has set isEsc by now. Any other event shown starts the count again: Esc, x, Esc, Esc
    // ends at the fourth.
    escapes = isEsc ? escapes + 1 : 0;
  }
}

}  // namespace qz

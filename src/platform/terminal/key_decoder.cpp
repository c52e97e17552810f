// The key decoder: terminal input bytes to the keys the terminal reports and
// from those to BIOS pairs. Pure functions over a byte buffer; the reader
// supplies the bytes and says when the Esc delay has run out.
#include "platform/terminal/key_decoder.h"

#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace qz {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer than any key or reply we know; a longer run is noise.
constexpr size_t kMaxSequence = 64;

// Scan codes of the letter keys, A to Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the other printable keys of a US keyboard, unshifted and
// shifted character of each key.
struct PunctKey {
  char plain;
  char shifted;
  uint8_t scan;
};
constexpr PunctKey kPunctKeys[] = {
    {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04},  {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09},  {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35},  {' ', ' ', 0x39},
};

uint8_t ScanOfAscii(char32_t c) {
  if (c >= 'a' && c <= 'z') return kLetterScan[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetterScan[c - 'A'];
  for (const PunctKey& k : kPunctKeys)
    if (static_cast<char32_t>(k.plain) == c || static_cast<char32_t>(k.shifted) == c) return k.scan;
  return 0;
}

DecodeResult Result(DecodeStatus status, size_t length) {
  DecodeResult r;
  r.status = status;
  r.length = length;
  return r;
}

DecodeResult Partial() {
  return Result(DecodeStatus::Partial, 0);
}

DecodeResult Dropped(size_t length) {
  return Result(DecodeStatus::Dropped, length);
}

DecodeResult ReplyOf(Reply reply, size_t length) {
  DecodeResult r = Result(DecodeStatus::Reply, length);
  r.reply = reply;
  return r;
}

// A recognised key: Key when it has a BIOS pair, else Refused (a character
// with no code page 437 byte) or Dropped.
DecodeResult KeyResult(const KeyEvent& event, size_t length) {
  DecodeResult r;
  r.length = length;
  r.event = event;
  r.recognised = true;
  if (auto key = BiosKeyFor(event)) {
    r.status = DecodeStatus::Key;
    r.key = *key;
  } else {
    bool plainText = event.id == KeyId::Text && (event.mods & ~kModShift) == 0;
    r.status = plainText && event.code >= 0x80 ? DecodeStatus::Refused : DecodeStatus::Dropped;
  }
  return r;
}

KeyEvent Named(KeyId id, uint8_t mods = 0) {
  return {id, 0, mods};
}

KeyEvent Text(char32_t code, uint8_t mods = 0) {
  return {KeyId::Text, code, mods};
}

// Modifier parameter (1 + bits) to our bits; Super, Hyper, Meta and the lock
// bits are left out.
uint8_t ModsOf(unsigned parameter) {
  if (parameter < 1) return 0;
  return static_cast<uint8_t>((parameter - 1) & 7);
}

// A control byte as the key that sends it.
KeyEvent ControlKey(uint8_t b, const DecoderSettings& s) {
  if (b == s.erase || b == 0x7F) return Named(KeyId::Backspace);
  switch (b) {
    case 0x00:
      return Text('2', kModCtrl);
    case 0x09:
      return Named(KeyId::Tab);
    case 0x0D:
      return Named(KeyId::Enter);
    case 0x1C:
      return Text('\\', kModCtrl);
    case 0x1D:
      return Text(']', kModCtrl);
    case 0x1E:
      return Text('6', kModCtrl);
    case 0x1F:
      return Text('-', kModCtrl);
    default:
      return Text(static_cast<char32_t>('a' + b - 1), kModCtrl);
  }
}

// The parameters of a sequence: numbers split on ";", sub-parameters after
// ":" left out, missing numbers 0.
struct Params {
  char prefix = 0;  // one of < = > ? when the parameters start with it
  std::array<unsigned, 8> n{};
  size_t count = 0;
  bool digitsOnly = true;

  unsigned at(size_t i, unsigned absent = 0) const { return i < count ? n[i] : absent; }
};

Params ParseParams(std::span<const uint8_t> bytes) {
  Params p;
  size_t i = 0;
  if (!bytes.empty() && bytes[0] >= '<' && bytes[0] <= '?') {
    p.prefix = static_cast<char>(bytes[0]);
    i = 1;
  }
  if (i == bytes.size()) return p;
  p.count = 1;
  bool sub = false;
  for (; i < bytes.size(); ++i) {
    uint8_t c = bytes[i];
    if (c == ';') {
      sub = false;
      if (p.count < p.n.size()) ++p.count;
    } else if (c == ':') {
      sub = true;
      p.digitsOnly = false;
    } else if (c >= '0' && c <= '9') {
      unsigned& v = p.n[p.count - 1];
      if (!sub && v < 1000000) v = v * 10 + (c - '0');
    } else {
      p.digitsOnly = false;
    }
  }
  return p;
}

// Keys sent as CSI n ~ (and rxvt's CSI n ^ $ @).
std::optional<KeyEvent> TildeKey(unsigned n, uint8_t mods, const DecoderSettings& s) {
  auto shifted = [&](KeyId id) { return Named(id, static_cast<uint8_t>(mods | kModShift)); };
  switch (n) {
    case 1:
    case 7:
      return Named(KeyId::Home, mods);
    case 2:
      return Named(KeyId::Ins, mods);
    case 3:
      return Named(KeyId::Del, mods);
    case 4:
    case 8:
      return Named(KeyId::End, mods);
    case 5:
      return Named(KeyId::PgUp, mods);
    case 6:
      return Named(KeyId::PgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Named(static_cast<KeyId>(static_cast<int>(KeyId::F1) + (n - 11)), mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Named(static_cast<KeyId>(static_cast<int>(KeyId::F6) + (n - 17)), mods);
    case 23:
      return s.tenKeyFamily ? shifted(KeyId::F1) : Named(KeyId::F11, mods);
    case 24:
      return s.tenKeyFamily ? shifted(KeyId::F2) : Named(KeyId::F12, mods);
    case 25:
      return shifted(s.tenKeyFamily ? KeyId::F3 : KeyId::F1);
    case 26:
      return shifted(s.tenKeyFamily ? KeyId::F4 : KeyId::F2);
    case 28:
      return shifted(s.tenKeyFamily ? KeyId::F5 : KeyId::F3);
    case 29:
      return shifted(s.tenKeyFamily ? KeyId::F6 : KeyId::F4);
    case 31:
    case 32:
    case 33:
    case 34: {
      int first = static_cast<int>(s.tenKeyFamily ? KeyId::F7 : KeyId::F5);
      return shifted(static_cast<KeyId>(first + static_cast<int>(n - 31)));
    }
    default:
      return std::nullopt;
  }
}

// A key given by its Unicode value, as the kitty protocol and xterm's
// modifyOtherKeys send it; includes kitty's codes for the keypad.
std::optional<KeyEvent> CodeKey(unsigned code, uint8_t mods) {
  switch (code) {
    case 8:
    case 127:
      return Named(KeyId::Backspace, mods);
    case 9:
      return Named(KeyId::Tab, mods);
    case 13:
    case 57414:
      return Named(KeyId::Enter, mods);
    case 27:
      return Named(KeyId::Esc, mods);
    case 57409:
      return Text('.', mods);
    case 57410:
      return Text('/', mods);
    case 57411:
      return Text('*', mods);
    case 57412:
      return Text('-', mods);
    case 57413:
      return Text('+', mods);
    case 57415:
      return Text('=', mods);
    case 57416:
      return Text(',', mods);
    default:
      break;
  }
  if (code >= 57399 && code <= 57408) return Text('0' + (code - 57399), mods);
  if (code >= 57417 && code <= 57426) {
    constexpr KeyId kPad[] = {KeyId::Left, KeyId::Right, KeyId::Up,  KeyId::Down, KeyId::PgUp,
                              KeyId::PgDn, KeyId::Home,  KeyId::End, KeyId::Ins,  KeyId::Del};
    return Named(kPad[code - 57417], mods);
  }
  if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || code >= 57344)
    return std::nullopt;  // controls, surrogates and kitty's other private keys
  return Text(code, mods);
}

// Keys that end in a letter: cursor keys, Home and End, F1 to F4.
std::optional<KeyEvent> LetterKey(uint8_t final, uint8_t mods) {
  switch (final) {
    case 'A':
      return Named(KeyId::Up, mods);
    case 'B':
      return Named(KeyId::Down, mods);
    case 'C':
      return Named(KeyId::Right, mods);
    case 'D':
      return Named(KeyId::Left, mods);
    case 'H':
      return Named(KeyId::Home, mods);
    case 'F':
      return Named(KeyId::End, mods);
    case 'P':
      return Named(KeyId::F1, mods);
    case 'Q':
      return Named(KeyId::F2, mods);
    case 'R':
      return Named(KeyId::F3, mods);
    case 'S':
      return Named(KeyId::F4, mods);
    default:
      return std::nullopt;
  }
}

DecodeResult FromOptional(std::optional<KeyEvent> event, size_t length) {
  return event ? KeyResult(*event, length) : Dropped(length);
}

DecodeResult InterpretCsi(const Params& p, uint8_t intermediate, uint8_t final, size_t length,
                          const DecoderSettings& s) {
  if (p.prefix == '?') {
    if (final == 'u') return ReplyOf(Reply::KittyFlags, length);
    if (final == 'c') return ReplyOf(Reply::DeviceAttributes, length);
    return ReplyOf(Reply::Other, length);
  }
  if (p.prefix != 0 || intermediate != 0) {
    if (p.prefix == '>' && (final == 'c' || final == 'm')) return ReplyOf(Reply::Other, length);
    return Dropped(length);
  }
  uint8_t mods = ModsOf(p.at(1, 1));
  switch (final) {
    case '~':
      if (p.at(0) == 27) return FromOptional(CodeKey(p.at(2), mods), length);
      if (p.at(0) == 200) return Result(DecodeStatus::PasteStart, length);
      if (p.at(0) == 201) return Result(DecodeStatus::PasteEnd, length);
      return FromOptional(TildeKey(p.at(0), mods, s), length);
    case '^':
      return FromOptional(TildeKey(p.at(0), kModCtrl, s), length);
    case '$':
      return FromOptional(TildeKey(p.at(0), kModShift, s), length);
    case '@':
      if (p.count == 0) return Dropped(length);
      return FromOptional(TildeKey(p.at(0), kModCtrl | kModShift, s), length);
    case 'u':
      return FromOptional(CodeKey(p.at(0), mods), length);
    case 'Z':
      return KeyResult(Named(KeyId::Tab, static_cast<uint8_t>(mods | kModShift)), length);
    case 'a':
    case 'b':
    case 'c':
    case 'd':
      // rxvt's Shift+arrows
      return FromOptional(LetterKey(static_cast<uint8_t>(final - 'a' + 'A'), kModShift), length);
    default:
      return FromOptional(LetterKey(final, mods), length);
  }
}

bool IsFinal(uint8_t c) {
  return c >= 0x40 && c <= 0x7E;
}

DecodeResult AddAlt(DecodeResult r, size_t extra) {
  if (r.status == DecodeStatus::Partial) return r;
  r.length += extra;
  if (!r.recognised) return r;
  KeyEvent e = r.event;
  e.mods |= kModAlt;
  DecodeResult out = KeyResult(e, r.length);
  return out;
}

// ESC [ ... : CSI sequences, and the Linux console's ESC [ [ A to E.
DecodeResult DecodeCsi(std::span<const uint8_t> in, const DecoderSettings& s, bool timedOut) {
  size_t n = in.size();
  if (n == 2) return timedOut ? KeyResult(Text('[', kModAlt), 2) : Partial();
  if (in[2] == '[') {
    if (n == 3) return timedOut ? Dropped(3) : Partial();
    uint8_t f = in[3];
    if (f >= 'A' && f <= 'E')
      return KeyResult(Named(static_cast<KeyId>(static_cast<int>(KeyId::F1) + (f - 'A'))), 4);
    return Dropped(4);
  }
  size_t i = 2;
  while (i < n && in[i] >= 0x30 && in[i] <= 0x3F && i < kMaxSequence) ++i;
  // Too long a run of parameters ends here, whatever byte comes next, so
  // that the cut does not depend on how the bytes were split across reads.
  if (i >= kMaxSequence) return Dropped(i);
  Params p = ParseParams(in.subspan(2, i - 2));
  uint8_t intermediate = 0;
  // rxvt ends Shift+key with "$" where others put intermediates.
  bool rxvtDollar = i < n && in[i] == '$' && p.prefix == 0 && p.count > 0 && p.digitsOnly;
  if (rxvtDollar) return InterpretCsi(p, 0, '$', i + 1, s);
  while (i < n && in[i] >= 0x20 && in[i] <= 0x2F && i < kMaxSequence) intermediate = in[i++];
  if (i >= kMaxSequence) return Dropped(i);
  if (i == n) return timedOut ? Dropped(n) : Partial();
  if (!IsFinal(in[i])) return Dropped(i);  // broken off: the stray byte is decoded on its own
  return InterpretCsi(p, intermediate, in[i], i + 1, s);
}

// ESC O ...: SS3 keys, with konsole's and old xterm's modifier forms.
DecodeResult DecodeSs3(std::span<const uint8_t> in, const DecoderSettings& s, bool timedOut) {
  size_t n = in.size();
  if (n == 2) return timedOut ? KeyResult(Text('O', kModAlt), 2) : Partial();
  size_t i = 2;
  while (i < n && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';') && i < kMaxSequence) ++i;
  if (i >= kMaxSequence) return Dropped(i);
  if (i == n) return timedOut ? Dropped(n) : Partial();
  uint8_t f = in[i];
  if (!IsFinal(f)) return Dropped(i);
  size_t length = i + 1;
  Params p = ParseParams(in.subspan(2, i - 2));
  uint8_t mods = ModsOf(p.count >= 2 ? p.at(1) : p.at(0, 1));
  if (f >= 'A' && f <= 'D' && mods == 0 && s.ss3ArrowsAreCtrl) mods = kModCtrl;
  if (f == 'M') return KeyResult(Named(KeyId::Enter, mods), length);
  if (f >= 'a' && f <= 'd')  // rxvt's Ctrl+arrows
    return FromOptional(LetterKey(static_cast<uint8_t>(f - 'a' + 'A'), kModCtrl), length);
  // The keypad in application mode.
  constexpr const char* kPad = "*+,-./0123456789";
  if (f >= 'j' && f <= 'y')
    return KeyResult(Text(static_cast<char32_t>(kPad[f - 'j']), mods), length);
  if (f == 'X') return KeyResult(Text('=', mods), length);
  return FromOptional(LetterKey(f, mods), length);
}

DecodeResult DecodeUtf8(std::span<const uint8_t> in, bool timedOut) {
  uint8_t b = in[0];
  size_t need = b >= 0xF0 && b <= 0xF4   ? 4
                : b >= 0xE0 && b <= 0xEF ? 3
                : b >= 0xC2 && b <= 0xDF ? 2
                                         : 0;
  if (need == 0) return Dropped(1);
  char32_t code = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < need; ++i) {
    if (i >= in.size()) return timedOut ? Dropped(i) : Partial();
    if ((in[i] & 0xC0) != 0x80) return Dropped(i);
    code = (code << 6) | (in[i] & 0x3F);
  }
  bool overlong = (need == 3 && code < 0x800) || (need == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Dropped(need);
  return KeyResult(Text(code), need);
}

DecodeResult DecodeEscape(std::span<const uint8_t> in, const DecoderSettings& s, bool timedOut) {
  size_t n = in.size();
  if (n == 1) return timedOut ? KeyResult(Named(KeyId::Esc), 1) : Partial();
  uint8_t c = in[1];
  if (c == '[') return DecodeCsi(in, s, timedOut);
  if (c == 'O') return DecodeSs3(in, s, timedOut);
  if (c == kEsc) {
    // ESC ESC [ ... and ESC ESC O ... are Alt with that key; otherwise the
    // first ESC is Esc on its own.
    if (n == 2) return timedOut ? KeyResult(Named(KeyId::Esc), 1) : Partial();
    if (in[2] == '[' || in[2] == 'O') return AddAlt(DecodeEscape(in.subspan(1), s, timedOut), 1);
    return KeyResult(Named(KeyId::Esc), 1);
  }
  // The Linux console's Shift+Tab; Alt+Tab is no PC key anyway.
  if (c == '\t') return KeyResult(Named(KeyId::Tab, kModShift), 2);
  // Alt as an ESC prefix.
  if (c < 0x20 || c == 0x7F) return AddAlt(KeyResult(ControlKey(c, s), 1), 1);
  if (c < 0x80) return KeyResult(Text(c, kModAlt), 2);
  return AddAlt(DecodeUtf8(in.subspan(1), timedOut), 1);
}

// Names of the KeyId values, in their order.
constexpr const char* kKeyIdNames[] = {
    "",    "F1",  "F2",   "F3",   "F4",    "F5",  "F6",    "F7",   "F8",
    "F9",  "F10", "F11",  "F12",  "Home",  "End", "PgUp",  "PgDn", "Ins",
    "Del", "Up",  "Down", "Left", "Right", "Tab", "Enter", "Esc",  "Backspace",
};

}  // namespace

DecoderSettings DecoderSettingsFor(const std::string& term, uint8_t erase) {
  auto starts = [&](const char* prefix) { return term.rfind(prefix, 0) == 0; };
  DecoderSettings s;
  s.erase = erase;
  s.tenKeyFamily = starts("linux") || starts("rxvt") || starts("putty") || starts("Eterm");
  s.ss3ArrowsAreCtrl = starts("putty");
  return s;
}

DecodeResult DecodeKey(std::span<const uint8_t> input, const DecoderSettings& settings,
                       bool timedOut) {
  if (input.empty()) return Partial();
  uint8_t b = input[0];
  if (b == kEsc) return DecodeEscape(input, settings, timedOut);
  if (b < 0x20 || b == 0x7F) return KeyResult(ControlKey(b, settings), 1);
  if (b < 0x80) return KeyResult(Text(b), 1);
  return DecodeUtf8(input, timedOut);
}

std::optional<BiosKey> BiosKeyFor(const KeyEvent& e) {
  bool alt = (e.mods & kModAlt) != 0;
  bool ctrl = (e.mods & kModCtrl) != 0;
  bool shift = (e.mods & kModShift) != 0;
  auto pair = [](uint8_t c, uint8_t s) { return std::optional<BiosKey>(BiosKey{c, s}); };
  switch (e.id) {
    case KeyId::F1:
    case KeyId::F2:
    case KeyId::F3:
    case KeyId::F4:
    case KeyId::F5:
    case KeyId::F6:
    case KeyId::F7:
    case KeyId::F8:
    case KeyId::F9:
    case KeyId::F10: {
      uint8_t k = static_cast<uint8_t>(static_cast<int>(e.id) - static_cast<int>(KeyId::F1));
      uint8_t base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
      return pair(0, static_cast<uint8_t>(base + k));
    }
    case KeyId::F11:
    case KeyId::F12:
      return std::nullopt;
    case KeyId::Home:
    case KeyId::End:
    case KeyId::PgUp:
    case KeyId::PgDn:
    case KeyId::Ins:
    case KeyId::Del:
    case KeyId::Up:
    case KeyId::Down:
    case KeyId::Left:
    case KeyId::Right: {
      struct Grey {
        uint8_t plain, ctrl;
      };
      // In KeyId order from Home; 0 where Ctrl gives no key.
      constexpr Grey kGrey[] = {{0x47, 0x77}, {0x4F, 0x75}, {0x49, 0x84}, {0x51, 0x76},
                                {0x52, 0},    {0x53, 0},    {0x48, 0},    {0x50, 0},
                                {0x4B, 0x73}, {0x4D, 0x74}};
      const Grey& g = kGrey[static_cast<int>(e.id) - static_cast<int>(KeyId::Home)];
      if (alt) return std::nullopt;
      if (ctrl) return g.ctrl ? pair(0, g.ctrl) : std::nullopt;
      return pair(0, g.plain);
    }
    case KeyId::Tab:
      if (alt || ctrl) return std::nullopt;
      return shift ? pair(0, 0x0F) : pair(0x09, 0x0F);
    case KeyId::Enter:
      if (alt) return std::nullopt;
      return ctrl ? pair(0x0A, 0x1C) : pair(0x0D, 0x1C);
    case KeyId::Esc:
      if (alt || ctrl) return std::nullopt;
      return pair(0x1B, 0x01);
    case KeyId::Backspace:
      if (alt) return std::nullopt;
      return ctrl ? pair(0x7F, 0x0E) : pair(0x08, 0x0E);
    case KeyId::Text:
      break;
  }
  char32_t c = e.code;
  char32_t lower = c >= 'A' && c <= 'Z' ? c + 32 : c;
  if (alt) {
    if (ctrl) return std::nullopt;
    if (lower >= 'a' && lower <= 'z') return pair(0, kLetterScan[lower - 'a']);
    if (c >= '1' && c <= '9') return pair(0, static_cast<uint8_t>(0x78 + (c - '1')));
    if (c == '0') return pair(0, 0x81);
    if (c == '-') return pair(0, 0x82);
    if (c == '=') return pair(0, 0x83);
    return std::nullopt;
  }
  if (ctrl) {
    if (lower >= 'a' && lower <= 'z')
      return pair(static_cast<uint8_t>(lower - 'a' + 1), kLetterScan[lower - 'a']);
    switch (c) {
      case '[':
      case '{':
        return pair(0x1B, 0x1A);
      case '\\':
      case '|':
        return pair(0x1C, 0x2B);
      case ']':
      case '}':
        return pair(0x1D, 0x1B);
      case '2':
      case '@':
      case ' ':
        return pair(0x00, 0x03);
      case '6':
      case '^':
        return pair(0x1E, 0x07);
      case '-':
      case '_':
        return pair(0x1F, 0x0C);
      default:
        return std::nullopt;
    }
  }
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  if (c < 0x80) return pair(static_cast<uint8_t>(c), ScanOfAscii(c));
  if (auto byte = UnicodeToCp437(c)) return pair(*byte, 0);
  return std::nullopt;
}

bool ConsoleHidesModifiers(const KeyEvent& e) {
  if (e.mods != 0) return false;
  switch (e.id) {
    case KeyId::Home:
    case KeyId::End:
    case KeyId::PgUp:
    case KeyId::PgDn:
    case KeyId::Ins:
    case KeyId::Del:
    case KeyId::Up:
    case KeyId::Down:
    case KeyId::Left:
    case KeyId::Right:
    case KeyId::Tab:
      return true;
    default:
      return false;
  }
}

std::string KeyEventName(const KeyEvent& e) {
  std::string name;
  if (e.mods & kModCtrl) name += "Ctrl+";
  if (e.mods & kModAlt) name += "Alt+";
  if (e.mods & kModShift) name += "Shift+";
  if (e.id != KeyId::Text) return name + kKeyIdNames[static_cast<int>(e.id)];
  if (e.code == ' ') return name + "Space";
  char32_t c = e.code;
  if (e.mods & (kModCtrl | kModAlt) && c >= 'a' && c <= 'z') c -= 32;
  AppendUtf8(name, c);
  return name;
}

}  // namespace qz

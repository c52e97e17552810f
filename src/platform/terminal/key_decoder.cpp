// Each sequence is taken apart by its lead (ESC [, ESC O, ESC alone, a UTF-8
// lead byte) and looked up in small tables; the BIOS pairs come from the PC
// layout in pc_keys.h.
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/utf8.h"

namespace qz {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;
// Longer than any key or reply we know; a longer run is noise.
constexpr size_t kMaxSequence = 64;
// Longer than any control string a terminal sends as a reply; the rest of a
// longer one is skipped up to its end.
constexpr size_t kMaxString = 4096;

bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

uint8_t ScanOfAscii(char32_t c) {
  if (IsLetter(c)) return pc::LetterScan(static_cast<char>(c));
  for (const pc::CharKey& k : pc::kCharKeys)
    if (static_cast<char32_t>(k.plain) == c || static_cast<char32_t>(k.shifted) == c) return k.scan;
  return 0;
}

// The character typed with the key of `c` unshifted: '[' for '{'.
char32_t PlainOf(char32_t c) {
  for (const pc::CharKey& k : pc::kCharKeys)
    if (static_cast<char32_t>(k.shifted) == c) return static_cast<char32_t>(k.plain);
  return c;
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

// The head of a sequence too long to hold; the rest of it is skipped as it
// comes.
DecodeResult Overlong(size_t length, SkipRest rest) {
  DecodeResult r = Dropped(length);
  r.skipRest = rest;
  return r;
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

constexpr KeyEvent Named(KeyId id, uint8_t mods = 0) {
  return {id, 0, mods};
}

constexpr KeyEvent Text(char32_t code, uint8_t mods = 0) {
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

// The function key F`n`.
KeyId FunctionKeyId(int n) {
  return static_cast<KeyId>(static_cast<int>(KeyId::F1) + n - 1);
}

// CSI n ~ for the editing keys and F1 to F10, sent with their modifiers.
struct TildeKeyRow {
  unsigned n;
  KeyId id;
};
constexpr TildeKeyRow kTildeKeys[] = {
    {1, KeyId::Home}, {2, KeyId::Ins},  {3, KeyId::Del},  {4, KeyId::End}, {5, KeyId::PgUp},
    {6, KeyId::PgDn}, {7, KeyId::Home}, {8, KeyId::End},  {11, KeyId::F1}, {12, KeyId::F2},
    {13, KeyId::F3},  {14, KeyId::F4},  {15, KeyId::F5},  {17, KeyId::F6}, {18, KeyId::F7},
    {19, KeyId::F8},  {20, KeyId::F9},  {21, KeyId::F10},
};

// The numbers of the function keys after F10, in order. The ten-key family
// sends Shift+F1 to Shift+F10 as these; the others send F11 and F12, then
// Shift+F1 to Shift+F8.
constexpr unsigned kKeysAfterF10[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};

// Keys sent as CSI n ~ (and rxvt's CSI n ^ $ @).
std::optional<KeyEvent> TildeKey(unsigned n, uint8_t mods, const DecoderSettings& s) {
  for (const TildeKeyRow& row : kTildeKeys)
    if (row.n == n) return Named(row.id, mods);
  const uint8_t shift = static_cast<uint8_t>(mods | kModShift);
  for (int i = 0; i < static_cast<int>(std::size(kKeysAfterF10)); ++i) {
    if (kKeysAfterF10[i] != n) continue;
    if (s.tenKeyFamily) return Named(FunctionKeyId(1 + i), shift);
    if (i < 2) return Named(FunctionKeyId(11 + i), mods);
    return Named(FunctionKeyId(i - 1), shift);
  }
  return std::nullopt;
}

// Key codes of the kitty protocol and of xterm's modifyOtherKeys that are
// not the character itself; 57399 and on are kitty's keypad.
struct CodeKeyRow {
  unsigned code;
  KeyEvent event;
};
constexpr CodeKeyRow kCodeKeys[] = {
    {8, Named(KeyId::Backspace)}, {127, Named(KeyId::Backspace)},
    {9, Named(KeyId::Tab)},       {13, Named(KeyId::Enter)},
    {57414, Named(KeyId::Enter)}, {27, Named(KeyId::Esc)},
    {57409, Text('.')},           {57410, Text('/')},
    {57411, Text('*')},           {57412, Text('-')},
    {57413, Text('+')},           {57415, Text('=')},
    {57416, Text(',')},
};

// A key given by its Unicode value, as the kitty protocol and xterm's
// modifyOtherKeys send it; includes kitty's codes for the keypad.
std::optional<KeyEvent> CodeKey(unsigned code, uint8_t mods) {
  for (const CodeKeyRow& row : kCodeKeys) {
    if (row.code != code) continue;
    KeyEvent e = row.event;
    e.mods = mods;
    return e;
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
  struct Row {
    uint8_t final;
    KeyId id;
  };
  constexpr Row kRows[] = {{'A', KeyId::Up},   {'B', KeyId::Down}, {'C', KeyId::Right},
                           {'D', KeyId::Left}, {'H', KeyId::Home}, {'F', KeyId::End},
                           {'P', KeyId::F1},   {'Q', KeyId::F2},   {'R', KeyId::F3},
                           {'S', KeyId::F4}};
  for (const Row& row : kRows)
    if (row.final == final) return Named(row.id, mods);
  return std::nullopt;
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
    case 'P':
      // Without parameters: kitty's F1, or st's Delete outside keypad-transmit
      // mode. st answers no kitty query, so the two never meet.
      if (p.count == 0 && !s.kittyKeys) return KeyResult(Named(KeyId::Del), length);
      return FromOptional(LetterKey(final, mods), length);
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
    if (f >= 'A' && f <= 'E') return KeyResult(Named(FunctionKeyId(1 + (f - 'A'))), 4);
    return Dropped(4);
  }
  size_t i = 2;
  while (i < n && in[i] >= 0x30 && in[i] <= 0x3F && i < kMaxSequence) ++i;
  // Too long a run of parameters ends here, whatever byte comes next, so
  // that the cut does not depend on how the bytes were split across reads.
  if (i >= kMaxSequence) return Overlong(i, SkipRest::Sequence);
  Params p = ParseParams(in.subspan(2, i - 2));
  uint8_t intermediate = 0;
  // rxvt ends Shift+key with "$" where others put intermediates.
  bool rxvtDollar = i < n && in[i] == '$' && p.prefix == 0 && p.count > 0 && p.digitsOnly;
  if (rxvtDollar) return InterpretCsi(p, 0, '$', i + 1, s);
  while (i < n && in[i] >= 0x20 && in[i] <= 0x2F && i < kMaxSequence) intermediate = in[i++];
  if (i >= kMaxSequence) return Overlong(i, SkipRest::Sequence);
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
  if (i >= kMaxSequence) return Overlong(i, SkipRest::Sequence);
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
  const Utf8Decoded d = DecodeUtf8Prefix(in.data(), in.size());
  if (d.status == Utf8Status::kTruncated) return timedOut ? Dropped(d.length) : Partial();
  if (d.status == Utf8Status::kInvalid) return Dropped(d.length);
  return KeyResult(Text(d.code), d.length);
}

// ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and ESC X (SOS) open a
// control string, which a terminal sends to answer a query (colours, status
// reports, images) and which is never a key.
bool OpensString(uint8_t c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

// A control string up to BEL or ESC \ is taken whole and dropped. Before
// more than ESC and its introducer have come the two may still be Alt with
// a capital letter or a sign; an ESC with anything but "\" after it breaks
// the string off, and the next sequence starts at that ESC. A terminal
// sends a control string in one burst: one still open when the Esc delay
// runs out was Alt with the introducer, and the bytes after it are typed.
DecodeResult DecodeString(std::span<const uint8_t> in, bool timedOut) {
  size_t n = in.size();
  if (n == 2) return timedOut ? KeyResult(Text(in[1], kModAlt), 2) : Partial();
  for (size_t i = 2; i < n && i < kMaxString; ++i) {
    if (in[i] == kBel) return Dropped(i + 1);
    if (in[i] != kEsc) continue;
    if (i + 1 == n) return timedOut ? Dropped(n) : Partial();
    if (in[i + 1] == '\\') return Dropped(i + 2);
    // ESC and the introducer were Alt with a key, and another sequence follows.
    if (i == 2) return KeyResult(Text(in[1], kModAlt), 2);
    return Dropped(i);
  }
  if (n >= kMaxString) return Overlong(kMaxString, SkipRest::String);
  return timedOut ? KeyResult(Text(in[1], kModAlt), 2) : Partial();
}

DecodeResult DecodeEscape(std::span<const uint8_t> in, const DecoderSettings& s, bool timedOut) {
  size_t n = in.size();
  if (n == 1) return timedOut ? KeyResult(Named(KeyId::Esc), 1) : Partial();
  uint8_t c = in[1];
  if (c == '[') {
    // An X10 mouse report: three bytes of any value after ESC [ M.
    if (n >= 3 && in[2] == 'M') {
      if (n < 6) return timedOut ? Dropped(n) : Partial();
      return Dropped(6);
    }
    return DecodeCsi(in, s, timedOut);
  }
  if (c == 'O') return DecodeSs3(in, s, timedOut);
  if (OpensString(c)) return DecodeString(in, timedOut);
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

// The modifiers held with a key.
struct Held {
  bool alt;
  bool ctrl;
  bool shift;
};

std::optional<BiosKey> Pair(uint8_t character, uint8_t scan) {
  return BiosKey{character, scan};
}

// F1 to F10: Alt wins over Ctrl, Ctrl over Shift.
std::optional<BiosKey> FunctionPair(KeyId id, Held h) {
  uint8_t base = h.alt     ? pc::kAltF1Scan
                 : h.ctrl  ? pc::kCtrlF1Scan
                 : h.shift ? pc::kShiftF1Scan
                           : pc::kF1Scan;
  return Pair(0, static_cast<uint8_t>(base + static_cast<int>(id) - static_cast<int>(KeyId::F1)));
}

// The grey keys: Shift gives the key itself, Alt none, Ctrl the Ctrl code
// where the key has one.
std::optional<BiosKey> GreyPair(KeyId id, Held h) {
  struct Grey {
    uint8_t plain, ctrl;
  };
  // In KeyId order from Home; 0 where Ctrl gives no key.
  constexpr Grey kGrey[] = {{pc::kHomeScan, pc::kCtrlHomeScan},
                            {pc::kEndScan, pc::kCtrlEndScan},
                            {pc::kPgUpScan, pc::kCtrlPgUpScan},
                            {pc::kPgDnScan, pc::kCtrlPgDnScan},
                            {pc::kInsScan, 0},
                            {pc::kDelScan, 0},
                            {pc::kUpScan, 0},
                            {pc::kDownScan, 0},
                            {pc::kLeftScan, pc::kCtrlLeftScan},
                            {pc::kRightScan, pc::kCtrlRightScan}};
  const Grey& g = kGrey[static_cast<int>(id) - static_cast<int>(KeyId::Home)];
  if (h.alt) return std::nullopt;
  if (h.ctrl) return g.ctrl ? Pair(0, g.ctrl) : std::nullopt;
  return Pair(0, g.plain);
}

// Tab, Enter, Esc and Backspace: the pair alone, with Shift and with Ctrl.
// Alt gives none of them but Backspace, and Ctrl wins over Shift.
std::optional<BiosKey> ControlCharPair(KeyId id, Held h) {
  struct Row {
    BiosKey plain, shifted;
    std::optional<BiosKey> ctrl;
  };
  using namespace pc;
  // In KeyId order from Tab.
  const Row kRows[] = {
      {{kTabChar, kTabScan}, {0, kTabScan}, std::nullopt},
      {{kEnterChar, kEnterScan}, {kEnterChar, kEnterScan}, BiosKey{kCtrlEnterChar, kEnterScan}},
      {{kEscChar, kEscScan}, {kEscChar, kEscScan}, std::nullopt},
      {{kBackspaceChar, kBackspaceScan},
       {kBackspaceChar, kBackspaceScan},
       BiosKey{kCtrlBackspaceChar, kBackspaceScan}},
  };
  const Row& row = kRows[static_cast<int>(id) - static_cast<int>(KeyId::Tab)];
  if (h.alt && id == KeyId::Backspace && !h.ctrl)
    return Pair(0, h.shift ? kShiftAltBackspaceScan : kBackspaceScan);
  if (h.alt) return std::nullopt;
  if (h.ctrl) return row.ctrl;
  return h.shift ? row.shifted : row.plain;
}

// Alt with a character: the letters and the top row from 1 to =.
std::optional<BiosKey> AltCharPair(char32_t c) {
  if (IsLetter(c)) return Pair(0, pc::LetterScan(static_cast<char>(c)));
  if (c >= '1' && c <= '9') return Pair(0, static_cast<uint8_t>(pc::kAlt1Scan + (c - '1')));
  if (c == '0') return Pair(0, pc::kAlt0Scan);
  if (c == '-') return Pair(0, pc::kAltMinusScan);
  if (c == '=') return Pair(0, pc::kAltEqualsScan);
  return std::nullopt;
}

// Ctrl with a character: the letters' control codes and the few other keys
// that have one, shifted or not.
std::optional<BiosKey> CtrlCharPair(char32_t c) {
  if (IsLetter(c)) {
    char32_t lower = c >= 'a' ? c : c + 32;
    return Pair(static_cast<uint8_t>(lower - 'a' + 1), pc::LetterScan(static_cast<char>(c)));
  }
  // Ctrl+Space types NUL as Ctrl+2 does.
  char32_t plain = c == ' ' ? U'2' : PlainOf(c);
  for (const pc::CtrlKey& k : pc::kCtrlKeys)
    if (static_cast<char32_t>(k.plain) == plain) return Pair(k.character, k.scan);
  return std::nullopt;
}

// A key that types a character: Alt wins over Ctrl, and both together give
// nothing but Ctrl+Alt+Y; alone, its byte in code page 437.
std::optional<BiosKey> CharacterPair(char32_t c, Held h) {
  if (h.alt && h.ctrl) return c == 'y' || c == 'Y' ? Pair(0, pc::kCtrlAltYScan) : std::nullopt;
  if (h.alt) return AltCharPair(c);
  if (h.ctrl) return CtrlCharPair(c);
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  if (c < 0x80) return Pair(static_cast<uint8_t>(c), ScanOfAscii(c));
  if (auto byte = UnicodeToCp437(c)) return Pair(*byte, 0);
  return std::nullopt;
}

}  // namespace

DecoderSettings DecoderSettingsFor(const std::string& term, uint8_t erase) {
  auto starts = [&](const char* prefix) { return term.rfind(prefix, 0) == 0; };
  DecoderSettings s;
  s.erase = erase;
  s.tenKeyFamily = starts("linux") || starts("rxvt") || starts("putty") || starts("Eterm");
  s.ss3ArrowsAreCtrl = starts("putty");
  return s;
}

namespace {

// The letter after ESC that stands for an 8-bit C1 control, or 0.
uint8_t SevenBitFormOf(uint8_t c1) {
  switch (c1) {
    case 0x8F:
      return 'O';  // SS3
    case 0x90:
      return 'P';  // DCS
    case 0x98:
      return 'X';  // SOS
    case 0x9B:
      return '[';  // CSI
    case 0x9D:
      return ']';  // OSC
    case 0x9E:
      return '^';  // PM
    case 0x9F:
      return '_';  // APC
    default:
      return 0;
  }
}

// A sequence led by an 8-bit C1 control of `lead` bytes (raw, or C2 and
// the control in UTF-8), decoded as its 7-bit form and taken whole. Alone,
// the control is no Alt key: it is dropped.
DecodeResult DecodeC1(std::span<const uint8_t> in, size_t lead, uint8_t letter,
                      const DecoderSettings& s, bool timedOut) {
  // The decision never looks further than a control string's limit.
  std::array<uint8_t, kMaxString + 2> seven;
  size_t rest = std::min(in.size() - lead, kMaxString);
  seven[0] = kEsc;
  seven[1] = letter;
  std::memcpy(seven.data() + 2, in.data() + lead, rest);
  DecodeResult r = DecodeEscape(std::span<const uint8_t>(seven.data(), rest + 2), s, timedOut);
  if (r.status == DecodeStatus::Partial) return r;
  if (r.length <= 2) return Dropped(lead);
  r.length = r.length - 2 + lead;
  return r;
}

}  // namespace

DecodeResult DecodeKey(std::span<const uint8_t> input, const DecoderSettings& settings,
                       bool timedOut) {
  if (input.empty()) return Partial();
  uint8_t b = input[0];
  if (b == kEsc) return DecodeEscape(input, settings, timedOut);
  if (b < 0x20 || b == 0x7F) return KeyResult(ControlKey(b, settings), 1);
  if (b < 0x80) return KeyResult(Text(b), 1);
  if (uint8_t letter = SevenBitFormOf(b)) return DecodeC1(input, 1, letter, settings, timedOut);
  if (b == 0xC2 && input.size() >= 2)
    if (uint8_t letter = SevenBitFormOf(input[1]))
      return DecodeC1(input, 2, letter, settings, timedOut);
  return DecodeUtf8(input, timedOut);
}

std::optional<BiosKey> BiosKeyFor(const KeyEvent& e) {
  const Held held{(e.mods & kModAlt) != 0, (e.mods & kModCtrl) != 0, (e.mods & kModShift) != 0};
  if (e.id == KeyId::Text) return CharacterPair(e.code, held);
  if (e.id >= KeyId::F1 && e.id <= KeyId::F10) return FunctionPair(e.id, held);
  if (e.id >= KeyId::Home && e.id <= KeyId::Right) return GreyPair(e.id, held);
  if (e.id >= KeyId::Tab && e.id <= KeyId::Backspace) return ControlCharPair(e.id, held);
  return std::nullopt;  // F11 and F12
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

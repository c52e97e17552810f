// The key decoder: terminal input bytes to the keys the terminal reports and
// from those to BIOS pairs. Pure functions over a byte buffer; the reader
// supplies the bytes and says when the Esc delay has run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/platform.h"

namespace qz {

// The keys of a terminal keyboard. Text is any key that types a character:
// its Unicode value is in KeyEvent::code.
enum class KeyId : uint8_t {
  Text,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  Up,
  Down,
  Left,
  Right,
  Tab,
  Enter,
  Esc,
  Backspace,
};

// Modifier bits, as the terminals' modifier parameter encodes them (minus 1).
constexpr uint8_t kModShift = 1;
constexpr uint8_t kModAlt = 2;
constexpr uint8_t kModCtrl = 4;

struct KeyEvent {
  KeyId id = KeyId::Text;
  char32_t code = 0;  // for Text
  uint8_t mods = 0;
  bool operator==(const KeyEvent&) const = default;
};

enum class DecodeStatus : uint8_t {
  Key,         // a key with a BIOS pair
  Partial,     // the bytes so far begin a sequence: wait for more
  Dropped,     // a whole sequence or key that the PC keyboard does not have
  Refused,     // a character with no code page 437 byte
  Reply,       // the terminal answering a query
  PasteStart,  // bracketed paste begins; the text up to its end follows
  PasteEnd,
};

enum class Reply : uint8_t { None, KittyFlags, DeviceAttributes, Other };

// What is left of an over-long sequence: the rest of a control string (up to
// BEL or ESC \), or the rest of a CSI or SS3 sequence (up to its final byte).
enum class SkipRest : uint8_t { None, String, Sequence };

struct DecodeResult {
  DecodeStatus status = DecodeStatus::Partial;
  size_t length = 0;  // bytes taken; 0 for Partial
  KeyEvent event;     // the key recognised, also for Dropped and Refused
  bool recognised = false;
  BiosKey key;  // for Key
  Reply reply = Reply::None;
  // The sequence was too long to hold: the bytes that still belong to it
  // are to be skipped as they come.
  SkipRest skipRest = SkipRest::None;
};

struct DecoderSettings {
  // The terminal's erase character: that byte is Backspace.
  uint8_t erase = 0x7F;
  // linux, rxvt, putty and Eterm number the shifted function keys from F11
  // (Shift+F1 is F11, CSI 23 ~); the others from F13.
  bool tenKeyFamily = false;
  // PuTTY sends Ctrl+arrows as the SS3 arrows.
  bool ss3ArrowsAreCtrl = false;
  // The terminal speaks kitty's keyboard protocol, which sends F1 as CSI P;
  // elsewhere CSI P is st's Delete outside keypad-transmit mode.
  bool kittyKeys = false;
};

// The settings that suit a terminal of type `term`.
DecoderSettings DecoderSettingsFor(const std::string& term, uint8_t erase);

// Decodes the key at the start of `input`. With `timedOut` the bytes so far
// are all that will come: a lone ESC is Esc, ESC [ and ESC O are Alt keys,
// and an unfinished sequence is dropped.
DecodeResult DecodeKey(std::span<const uint8_t> input, const DecoderSettings& settings,
                       bool timedOut);

// The BIOS pair of a key, or nothing for a key the BIOS key read never
// delivers (F11, Ctrl+Up, Alt+arrows, ...). Shift with a grey key gives the
// key itself; Alt wins over Ctrl, Ctrl over Shift, as on the PC.
std::optional<BiosKey> BiosKeyFor(const KeyEvent& event);

// True for the keys whose Ctrl state the Linux console does not send.
bool ConsoleHidesModifiers(const KeyEvent& event);

// "Ctrl+Left", "Shift+F10", "Alt+x", "é": the key as the terminal reported it.
std::string KeyEventName(const KeyEvent& event);

}  // namespace qz

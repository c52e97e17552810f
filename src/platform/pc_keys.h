// The PC keyboard layout: the BIOS scan code of every key the editor knows
// and the control characters its Ctrl keys type. The key decoder, the key
// names and the editor's key codes are all built from this one table, so it
// includes nothing of the project's own.
#pragma once

#include <cstdint>

namespace qz::pc {

// Scan codes of the letter keys, A to Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The scan code of a letter key, either case.
constexpr uint8_t LetterScan(char letter) {
  return kLetterScan[(letter >= 'a' ? letter - 'a' : letter - 'A')];
}

// Keys that type a control character, with that character.
constexpr uint8_t kEscScan = 0x01;
constexpr uint8_t kBackspaceScan = 0x0E;
constexpr uint8_t kTabScan = 0x0F;
constexpr uint8_t kEnterScan = 0x1C;
constexpr uint8_t kEscChar = 0x1B;
constexpr uint8_t kBackspaceChar = 0x08;
constexpr uint8_t kCtrlBackspaceChar = 0x7F;
constexpr uint8_t kTabChar = 0x09;
constexpr uint8_t kEnterChar = 0x0D;
constexpr uint8_t kCtrlEnterChar = 0x0A;

// Function keys F1 to F10 run up from these; F11 and F12 give no key.
constexpr uint8_t kF1Scan = 0x3B;
constexpr uint8_t kShiftF1Scan = 0x54;
constexpr uint8_t kCtrlF1Scan = 0x5E;
constexpr uint8_t kAltF1Scan = 0x68;
constexpr int kFunctionKeys = 10;

// Alt with the top row: Alt+1 to Alt+9, then Alt+0, Alt+- and Alt+=.
constexpr uint8_t kAlt1Scan = 0x78;
constexpr uint8_t kAlt0Scan = 0x81;
constexpr uint8_t kAltMinusScan = 0x82;
constexpr uint8_t kAltEqualsScan = 0x83;

// The grey keys, and Ctrl with those that have a Ctrl code.
constexpr uint8_t kHomeScan = 0x47;
constexpr uint8_t kUpScan = 0x48;
constexpr uint8_t kPgUpScan = 0x49;
constexpr uint8_t kLeftScan = 0x4B;
constexpr uint8_t kRightScan = 0x4D;
constexpr uint8_t kEndScan = 0x4F;
constexpr uint8_t kDownScan = 0x50;
constexpr uint8_t kPgDnScan = 0x51;
constexpr uint8_t kInsScan = 0x52;
constexpr uint8_t kDelScan = 0x53;
constexpr uint8_t kCtrlLeftScan = 0x73;
constexpr uint8_t kCtrlRightScan = 0x74;
constexpr uint8_t kCtrlEndScan = 0x75;
constexpr uint8_t kCtrlPgDnScan = 0x76;
constexpr uint8_t kCtrlHomeScan = 0x77;
constexpr uint8_t kCtrlPgUpScan = 0x84;

// The keys of a US keyboard that type a character other than a letter, with
// their unshifted and shifted characters.
struct CharKey {
  char plain;
  char shifted;
  uint8_t scan;
};
constexpr CharKey kCharKeys[] = {
    {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04},  {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09},  {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35},  {' ', ' ', 0x39},
};

// Ctrl+2 types NUL; the BIOS gives it with this scan code.
constexpr uint8_t kCtrl2Scan = 0x03;

// Ctrl with a key other than a letter: the pair it gives.
struct CtrlKey {
  char plain;
  uint8_t character;
  uint8_t scan;
};
constexpr CtrlKey kCtrlKeys[] = {
    {'2', 0x00, kCtrl2Scan}, {'[', 0x1B, 0x1A}, {'\\', 0x1C, 0x2B},
    {']', 0x1D, 0x1B},       {'6', 0x1E, 0x07}, {'-', 0x1F, 0x0C},
};

// Alt+Backspace gives the Backspace scan code with no character. Shift with
// it, and Ctrl+Alt+Y, for which a PC keyboard gives nothing, get codes of
// their own.
constexpr uint8_t kShiftAltBackspaceScan = 0xF0;
constexpr uint8_t kCtrlAltYScan = 0xF1;

// A paste comes as this scan code with no character.
constexpr uint8_t kPasteScan = 0xFF;
// A character that code page 437 lacks, as this scan code with no character.
constexpr uint8_t kCharacterScan = 0xFD;

}  // namespace qz::pc

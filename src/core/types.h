// KeyCode and the byte and offset types every subsystem shares.
#pragma once

#include <cstdint>

#include "platform/pc_keys.h"

namespace qz {

// 0 to 255 a character; 256 + character for Backspace, Tab, Ctrl+Enter,
// Enter and Esc; 256 + BIOS scan code for keys that yield no character.
using KeyCode = uint16_t;

// How a command ended: done, given up at a question (Esc), stopped by an
// error it reported, or the editor is to end.
enum class Outcome : uint8_t { kDone, kCancelled, kFailed, kExit };
using Byte = uint8_t;
using Offset = uint16_t;

namespace key {
// The first key code that is not a character.
constexpr KeyCode kExtended = 256;
// The code of a key that types a control character of its own.
constexpr KeyCode OfChar(uint8_t character) {
  return static_cast<KeyCode>(kExtended + character);
}
// The code of a key that yields no character.
constexpr KeyCode OfScan(uint8_t scan) {
  return static_cast<KeyCode>(kExtended + scan);
}
constexpr KeyCode OfAltLetter(char letter) {
  return OfScan(pc::LetterScan(letter));
}

constexpr KeyCode kBackspace = OfChar(pc::kBackspaceChar);
constexpr KeyCode kTab = OfChar(pc::kTabChar);
constexpr KeyCode kCtrlEnter = OfChar(pc::kCtrlEnterChar);
constexpr KeyCode kEnter = OfChar(pc::kEnterChar);
constexpr KeyCode kEsc = OfChar(pc::kEscChar);
constexpr KeyCode kShiftTab = OfScan(pc::kTabScan);
constexpr KeyCode kAltBackspace = OfScan(pc::kBackspaceScan);
constexpr KeyCode kShiftAltBackspace = OfScan(pc::kShiftAltBackspaceScan);
constexpr KeyCode kCtrlAltY = OfScan(pc::kCtrlAltYScan);

constexpr KeyCode kAltA = OfAltLetter('A');
constexpr KeyCode kAltB = OfAltLetter('B');
constexpr KeyCode kAltC = OfAltLetter('C');
constexpr KeyCode kAltD = OfAltLetter('D');
constexpr KeyCode kAltE = OfAltLetter('E');
constexpr KeyCode kAltF = OfAltLetter('F');
constexpr KeyCode kAltG = OfAltLetter('G');
constexpr KeyCode kAltH = OfAltLetter('H');
constexpr KeyCode kAltI = OfAltLetter('I');
constexpr KeyCode kAltJ = OfAltLetter('J');
constexpr KeyCode kAltK = OfAltLetter('K');
constexpr KeyCode kAltL = OfAltLetter('L');
constexpr KeyCode kAltM = OfAltLetter('M');
constexpr KeyCode kAltN = OfAltLetter('N');
constexpr KeyCode kAltO = OfAltLetter('O');
constexpr KeyCode kAltP = OfAltLetter('P');
constexpr KeyCode kAltQ = OfAltLetter('Q');
constexpr KeyCode kAltR = OfAltLetter('R');
constexpr KeyCode kAltS = OfAltLetter('S');
constexpr KeyCode kAltT = OfAltLetter('T');
constexpr KeyCode kAltU = OfAltLetter('U');
constexpr KeyCode kAltV = OfAltLetter('V');
constexpr KeyCode kAltW = OfAltLetter('W');
constexpr KeyCode kAltX = OfAltLetter('X');
constexpr KeyCode kAltY = OfAltLetter('Y');
constexpr KeyCode kAltZ = OfAltLetter('Z');

// F1 to F10 in each family: the F1 code + (n - 1).
constexpr KeyCode kF1 = OfScan(pc::kF1Scan);
constexpr KeyCode kF2 = kF1 + 1;
constexpr KeyCode kF3 = kF1 + 2;
constexpr KeyCode kF4 = kF1 + 3;
constexpr KeyCode kF5 = kF1 + 4;
constexpr KeyCode kF6 = kF1 + 5;
constexpr KeyCode kF7 = kF1 + 6;
constexpr KeyCode kF8 = kF1 + 7;
constexpr KeyCode kF9 = kF1 + 8;
constexpr KeyCode kF10 = kF1 + 9;
constexpr KeyCode kShiftF1 = OfScan(pc::kShiftF1Scan);
constexpr KeyCode kShiftF2 = kShiftF1 + 1;
constexpr KeyCode kShiftF3 = kShiftF1 + 2;
constexpr KeyCode kShiftF4 = kShiftF1 + 3;
constexpr KeyCode kShiftF5 = kShiftF1 + 4;
constexpr KeyCode kShiftF6 = kShiftF1 + 5;
constexpr KeyCode kShiftF7 = kShiftF1 + 6;
constexpr KeyCode kShiftF8 = kShiftF1 + 7;
constexpr KeyCode kShiftF9 = kShiftF1 + 8;
constexpr KeyCode kShiftF10 = kShiftF1 + 9;
constexpr KeyCode kCtrlF1 = OfScan(pc::kCtrlF1Scan);
constexpr KeyCode kAltF1 = OfScan(pc::kAltF1Scan);

constexpr KeyCode kHome = OfScan(pc::kHomeScan);
constexpr KeyCode kUp = OfScan(pc::kUpScan);
constexpr KeyCode kPgUp = OfScan(pc::kPgUpScan);
constexpr KeyCode kLeft = OfScan(pc::kLeftScan);
constexpr KeyCode kRight = OfScan(pc::kRightScan);
constexpr KeyCode kEnd = OfScan(pc::kEndScan);
constexpr KeyCode kDown = OfScan(pc::kDownScan);
constexpr KeyCode kPgDn = OfScan(pc::kPgDnScan);
constexpr KeyCode kIns = OfScan(pc::kInsScan);
constexpr KeyCode kDel = OfScan(pc::kDelScan);
constexpr KeyCode kCtrlLeft = OfScan(pc::kCtrlLeftScan);
constexpr KeyCode kCtrlRight = OfScan(pc::kCtrlRightScan);
constexpr KeyCode kCtrlEnd = OfScan(pc::kCtrlEndScan);
constexpr KeyCode kCtrlPgDn = OfScan(pc::kCtrlPgDnScan);
constexpr KeyCode kCtrlHome = OfScan(pc::kCtrlHomeScan);
constexpr KeyCode kCtrlPgUp = OfScan(pc::kCtrlPgUpScan);

// Alt+1 ... Alt+9, Alt+0 are kAlt1 ... kAlt1 + 9.
constexpr KeyCode kAlt1 = OfScan(pc::kAlt1Scan);
constexpr KeyCode kAlt0 = OfScan(pc::kAlt0Scan);
constexpr KeyCode kAltMinus = OfScan(pc::kAltMinusScan);
constexpr KeyCode kAltEquals = OfScan(pc::kAltEqualsScan);

constexpr KeyCode kPaste = OfScan(pc::kPasteScan);  // text pasted into the terminal
// A typed character that code page 437 lacks; ConsoleState::typedCharacter
// holds it.
constexpr KeyCode kCharacter = OfScan(pc::kCharacterScan);
}  // namespace key

}  // namespace qz

// KeyCode and the byte and offset types every subsystem shares.
#pragma once

#include <cstdint>

namespace qz {

// 0 to 255 a character; 256 + character for Backspace, Tab, Ctrl+Enter,
// Enter and Esc; 256 + BIOS scan code for keys that yield no character.
using KeyCode = uint16_t;
using Byte = uint8_t;
using Offset = uint16_t;

namespace key {
constexpr KeyCode kBackspace = 264;
constexpr KeyCode kTab = 265;
constexpr KeyCode kCtrlEnter = 266;
constexpr KeyCode kEnter = 269;
constexpr KeyCode kShiftTab = 271;
constexpr KeyCode kEsc = 283;
constexpr KeyCode kAltW = 273;
constexpr KeyCode kAltE = 274;
constexpr KeyCode kAltR = 275;
constexpr KeyCode kAltT = 276;
constexpr KeyCode kAltI = 279;
constexpr KeyCode kAltP = 281;
constexpr KeyCode kAltA = 286;
constexpr KeyCode kAltS = 287;
constexpr KeyCode kAltD = 288;
constexpr KeyCode kAltF = 289;
constexpr KeyCode kAltG = 290;
constexpr KeyCode kAltJ = 292;
constexpr KeyCode kAltL = 294;
constexpr KeyCode kAltZ = 300;
constexpr KeyCode kAltX = 301;
constexpr KeyCode kAltC = 302;
constexpr KeyCode kAltN = 305;
constexpr KeyCode kAltM = 306;
constexpr KeyCode kF1 = 315;
constexpr KeyCode kF2 = 316;
constexpr KeyCode kF3 = 317;
constexpr KeyCode kF4 = 318;
constexpr KeyCode kF5 = 319;
constexpr KeyCode kF6 = 320;
constexpr KeyCode kF7 = 321;
constexpr KeyCode kF8 = 322;
constexpr KeyCode kF9 = 323;
constexpr KeyCode kF10 = 324;
constexpr KeyCode kHome = 327;
constexpr KeyCode kUp = 328;
constexpr KeyCode kPgUp = 329;
constexpr KeyCode kLeft = 331;
constexpr KeyCode kRight = 333;
constexpr KeyCode kEnd = 335;
constexpr KeyCode kDown = 336;
constexpr KeyCode kPgDn = 337;
constexpr KeyCode kIns = 338;
constexpr KeyCode kDel = 339;
constexpr KeyCode kShiftF1 = 340;
constexpr KeyCode kShiftF2 = 341;
constexpr KeyCode kShiftF3 = 342;
constexpr KeyCode kShiftF4 = 343;
constexpr KeyCode kShiftF5 = 344;
constexpr KeyCode kShiftF6 = 345;
constexpr KeyCode kShiftF7 = 346;
constexpr KeyCode kShiftF8 = 347;
constexpr KeyCode kShiftF9 = 348;
constexpr KeyCode kCtrlLeft = 371;
constexpr KeyCode kCtrlRight = 372;
constexpr KeyCode kCtrlEnd = 373;
constexpr KeyCode kCtrlPgDn = 374;
constexpr KeyCode kCtrlHome = 375;
constexpr KeyCode kAlt1 = 376;  // Alt+1 ... Alt+9, Alt+0 are 376 ... 385
constexpr KeyCode kAlt0 = 385;
constexpr KeyCode kCtrlPgUp = 388;
constexpr KeyCode kPaste = 511;  // text pasted into the terminal
}  // namespace key

}  // namespace qz

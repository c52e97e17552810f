/*
 * Keeps the three help pages as constant UTF-8 lines and hands one page out in code page 437.
 * PageText picks the table for a page number, and HelpPage converts it line by line into new
 * strings that the caller owns. Nothing is remembered between calls, so pages can be asked for in
 * any order.
 */
#include "screens/help_pages.h"

#include <span>
#include <string_view>

#include "platform/cp437.h"

namespace qz {

namespace {

// Written here in the glyphs they show as; the arrows of page 1 are the
// characters 11h C4h, C4h 10h, 18h and 19h.

constexpr std::string_view kPage1[] = {
    "          ┌────────────────────┬─────────────────┐",
    "          │ NORMAL KEY         │ CONTROL+KEY     │",
    "┌─────────┼────────────────────┼─────────────────┤",
    "│ ◄─      │ PREVIOUS CHARACTER │ PREVIOUS WORD   │",
    "│ ─►      │ NEXT CHARACTER     │ NEXT WORD       │",
    "│ ↑       │ PREVIOUS LINE      │                 │",
    "│ ↓       │ NEXT LINE          │                 │",
    "│ Home    │ BEGIN OF LINE      │ BEGIN OF SCREEN │",
    "│ End     │ END OF LINE        │ END OF SCREEN   │",
    "│ Page Up │ PREVIOUS SCREEN    │ BEGIN OF TEXT   │",
    "│ Page Dn │ NEXT SCREEN        │ END OF TEXT     │",
    "└─────────┴────────────────────┴─────────────────┘",
    "",
    "┌───────────┬───────────────────────────────┐",
    "│ Insert    │ TOGGLE INSERT/OVERWRITE MODE  │",
    "│ Delete    │ REMOVE CHARACTER UNDER CURSOR │",
    "│ Backspace │ REMOVE PREVIOUS CHARACTER     │",
    "└───────────┴───────────────────────────────┘",
};

// 20 rows, the empty ones included. ShowHelp ends each line with a line break and clears all rows
// but the last, so a page has to fit above that one.
constexpr std::string_view kPage2[] = {
    "      ┌─────────────┬───────────────────────────────┐",
    "      │ NORMAL KEY  │ SHIFT+KEY                     │",
    "┌─────┼─────────────┼───────────────────────────────┤",
    "│ F1  │ HELP        │ SETUP                         │",
    "│ F2  │ SAVE FILE   │ WRITE TO FILE                 │",
    "│ F3  │ LOAD FILE   │ INSERT FILE                   │",
    "│ F4  │ FIND *      │ FIND & REPLACE *              │",
    "│ F5  │ PUT MARK    │ ERASE MARK                    │",
    "│ F6  │ CUT BLOCK   │ DELETE BLOCK                  │",
    "│ F7  │ COPY BLOCK  │ COMPARE BLOCK TO PASTE BUFFER │",
    "│ F8  │ PASTE BLOCK │ PRINT BLOCK                   │",
    "│ F9  │ NEXT WINDOW │ PREVIOUS WINDOW               │",
    "│ F10 │ DOS COMMAND │                               │",
    "└─────┴─────────────┴───────────────────────────────┘",
    "",
    " *: FIND/REPLACE OPTIONS",
    "",
    "      I = IGNORE CASE",
    "      N = NO QUERY DURING REPLACE",
    "      R = REVERSE DIRECTION",
};

// Two entries share each source line, read left to right and then down: 11 source lines make 22
// screen rows.
constexpr std::string_view kPage3[] = {
    "┌─────────┬───────────────────────────┐", "│ ALT+KEY │ ACTION                    │",
    "├─────────┼───────────────────────────┤", "│ 1..9,0  │ PLAY MACRO NR 1,..9,10    │",
    "│ A       │ SWITCH TO WINDOW A        │", "│ C       │ CENTER LINE               │",
    "│ D       │ DEFINE KEYBOARD MACRO     │", "│ E       │ EJECT PRINTER PAGE        │",
    "│ F       │ FORMAT PARAGRAPH          │", "│ G       │ GET SAVED POSITION        │",
    "│ I       │ IBM CHAR.SET (ASCII TABLE)│", "│ J       │ JUSTIFY LINE RIGHT        │",
    "│ L       │ DELETE LINE               │", "│ M       │ MATCH BRACKETS ({[<>]})   │",
    "│ N       │ NEW (CLEAR BUFFER)        │", "│ P       │ PRINT ENTIRE FILE         │",
    "│ R       │ REPEAT LAST FIND/REPLACE  │", "│ S       │ SAVE POSITION             │",
    "│ T       │ TOGGLE CASE IN BLOCK      │", "│ W       │ DELETE WORD FORWARD       │",
    "│ X       │ EXIT PROGRAM              │", "└─────────┴───────────────────────────┘",
};
// The pages have 18, 20 and 22 lines, and the span carries the length along. It stays valid after
// the return because the arrays are constants that last as long as the program.
std::span<const std::string_view> PageText(int page) {
  if (page == 1) return kPage1;
  if (page == 2) return kPage2;
  // Any number but 1 and 2 ends here, so raising kHelpPages without a new branch would show this
  // page twice.
  return kPage3;
}

}  // namespace

std::vector<std::string> HelpPage(int page) {
  std::vector<std::string> lines;
  // After the conversion one byte is one screen column: the left arrow of page 1 shrinks from 6
  // bytes to the 2 bytes 11h C4h.
  for (std::string_view line : PageText(page)) lines.push_back(Utf8ToCp437(std::string(line)));
  return lines;
}

}  // namespace qz

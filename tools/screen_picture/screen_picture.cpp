// qz_screen_picture OUT_DIR: runs the editor on the headless platform and
// writes what its 80 x 25 screen holds, cell by cell in the PC's glyphs and
// colours, as SVG pictures: the first screen with a text and a block, the
// first help page, and the character table.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/editor.h"
#include "core/startup.h"
#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"

namespace {

// The sixteen colours of the PC's text mode.
constexpr unsigned kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

std::string Colour(unsigned index) {
  char b[8];
  std::snprintf(b, sizeof b, "#%06X", kPalette[index & 15]);
  return b;
}

// A glyph as SVG text: XML's own characters escaped.
std::string Glyph(uint8_t byte) {
  char32_t code = qz::Cp437ToUnicode(byte);
  if (code == '&') return "&amp;";
  if (code == '<') return "&lt;";
  if (code == '>') return "&gt;";
  std::string out;
  qz::AppendUtf8(out, code);
  return out;
}

// The screen as SVG: one background rectangle per run of a colour, one
// text element per cell that shows a glyph, the cursor as a bar.
std::string Picture(qz::HeadlessPlatform& p) {
  const uint8_t* video = p.videoMemory();
  const int width = qz::kScreenColumns * kCellWidth, height = qz::kScreenRows * kCellHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) +
                    "\" font-family=\"'DejaVu Sans Mono', monospace\" font-size=\"14\">\n";
  for (int row = 0; row < qz::kScreenRows; ++row) {
    for (int column = 0; column < qz::kScreenColumns;) {
      // Bit 7 is blinking, not a bright background.
      unsigned background = (video[(row * qz::kScreenColumns + column) * 2 + 1] >> 4) & 7;
      int run = column;
      while (run < qz::kScreenColumns &&
             ((video[(row * qz::kScreenColumns + run) * 2 + 1] >> 4) & 7) == background)
        ++run;
      svg += "<rect x=\"" + std::to_string(column * kCellWidth) + "\" y=\"" +
             std::to_string(row * kCellHeight) + "\" width=\"" +
             std::to_string((run - column) * kCellWidth) + "\" height=\"" +
             std::to_string(kCellHeight) + "\" fill=\"" + Colour(background) + "\"/>\n";
      column = run;
    }
    for (int column = 0; column < qz::kScreenColumns; ++column) {
      uint8_t byte = video[(row * qz::kScreenColumns + column) * 2];
      uint8_t attr = video[(row * qz::kScreenColumns + column) * 2 + 1];
      if (byte == 0x00 || byte == 0x20 || byte == 0xFF) continue;
      svg += "<text x=\"" + std::to_string(column * kCellWidth) + "\" y=\"" +
             std::to_string(row * kCellHeight + 12) + "\" textLength=\"" +
             std::to_string(kCellWidth) + "\" fill=\"" + Colour(attr & 15) + "\">" + Glyph(byte) +
             "</text>\n";
    }
  }
  if ((p.cursorShape() & 0x2000) == 0) {
    svg += "<rect x=\"" + std::to_string((p.cursorColumn() - 1) * kCellWidth) + "\" y=\"" +
           std::to_string(p.cursorRow() * kCellHeight - 3) + "\" width=\"" +
           std::to_string(kCellWidth) + "\" height=\"2\" fill=\"#AAAAAA\"/>\n";
  }
  return svg + "</svg>\n";
}

constexpr const char* kLetter =
    "QZ edits plain text in up to three windows.\r\n"
    "\r\n"
    "A DOS text keeps its CR LF line ends and its ^Z;\r\n"
    "a Unix text is saved with LF line ends, as it was read.\r\n"
    "\r\n"
    "F5 marks a block: this line and the next are one.\r\n"
    "F6 cuts it, F7 copies it, F8 pastes it at the cursor.\r\n"
    "\r\n"
    "F1 shows the help, Alt+I the character table, and\r\n"
    "Alt+X ends the program, offering to save what changed.\r\n";

// The editor on `file` after `keys`; the screen at the last key wait.
bool Shoot(const std::string& dir, const std::string& file, const std::vector<std::string>& keys,
           const std::string& out) {
  qz::HeadlessPlatform p;
  p.setEnvironment("HOME", dir);
  qz::Editor ed{p};
  ed.argument = dir + "/" + file;
  if (!qz::StartUp(ed)) return false;
  for (const std::string& k : keys) p.pushKey(k);
  try {
    qz::MainLoop(ed);
  } catch (const qz::OutOfKeys&) {
  }
  std::ofstream(out) << Picture(p);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qz_screen_picture OUT_DIR\n";
    return 2;
  }
  std::string dir = argv[1];
  std::ofstream(dir + "/LETTER.TXT") << kLetter << '\x1a';
  // Down five times, F5, Down twice: the block of lines 6 and 7.
  std::vector<std::string> block = {"Down", "Down", "Down", "Down", "Down", "F5", "Down", "Down"};
  bool ok = Shoot(dir, "LETTER.TXT", block, dir + "/screen.svg");
  std::vector<std::string> help = block;
  help.push_back("F1");
  ok = ok && Shoot(dir, "LETTER.TXT", help, dir + "/help.svg");
  std::vector<std::string> table = block;
  table.push_back("Alt+I");
  ok = ok && Shoot(dir, "LETTER.TXT", table, dir + "/chartable.svg");
  std::remove((dir + "/LETTER.TXT").c_str());
  return ok ? 0 : 1;
}

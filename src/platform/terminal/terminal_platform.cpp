// The platform on a real terminal: raw mode, the alternate screen, the cell
// renderer, the key decoder, signals, the printer device and real files.
#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <ctime>

namespace qz {

// PLACEHOLDER: the terminal layer proper replaces all of this.
TerminalPlatform::TerminalPlatform() : PosixPlatform(220000) {}
TerminalPlatform::~TerminalPlatform() = default;
bool TerminalPlatform::open() {
  return true;
}
void TerminalPlatform::close() {}
void TerminalPlatform::setCursorPosition(int column, int row) {
  cursorColumn_ = column;
  cursorRow_ = row;
}
bool TerminalPlatform::keyWaiting() {
  return false;
}
bool TerminalPlatform::waitForKey(int) {
  return true;
}
BiosKey TerminalPlatform::readKey() {
  unsigned char c = 0;
  if (::read(STDIN_FILENO, &c, 1) != 1) return {0x00, 0x2D};
  return {c, 0};
}
void TerminalPlatform::tone(uint16_t, uint16_t) {}
TimeOfDay TerminalPlatform::timeOfDay() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
          static_cast<uint16_t>(tm.tm_sec), 0};
}
void TerminalPlatform::releaseConsole() {}
void TerminalPlatform::reclaimConsole() {}
void TerminalPlatform::writeConsoleText(const std::string&) {}
int TerminalPlatform::execute(const std::string&) {
  return 2;
}
void TerminalPlatform::printerBeginJob() {}
void TerminalPlatform::printerWrite(uint8_t) {}
void TerminalPlatform::printerEndJob() {}

}  // namespace qz

// The platform on a real terminal: raw mode, the alternate screen, the cell
// renderer, the key decoder, signals, the printer device and real files.
#pragma once

#include <array>

#include "platform/posix_platform.h"

namespace qz {

class TerminalPlatform : public PosixPlatform {
 public:
  TerminalPlatform();
  ~TerminalPlatform() override;

  // Takes the terminal; false (with a message on standard error) when it
  // cannot be used.
  bool open();
  // Gives the terminal back as it was found.
  void close();

  uint8_t* videoMemory() override { return video_.data(); }
  uint8_t videoMode() override { return 3; }
  void setCursorShape(uint16_t shape) override { cursorShape_ = shape; }
  uint16_t cursorShape() override { return cursorShape_; }
  void setCursorPosition(int column, int row) override;
  int cursorColumn() override { return cursorColumn_; }
  int cursorRow() override { return cursorRow_; }
  bool keyWaiting() override;
  bool waitForKey(int milliseconds) override;
  BiosKey readKey() override;
  void tone(uint16_t hertz, uint16_t milliseconds) override;
  TimeOfDay timeOfDay() override;
  void releaseConsole() override;
  void reclaimConsole() override;
  void writeConsoleText(const std::string& text) override;
  int execute(const std::string& program) override;
  void printerBeginJob() override;
  void printerWrite(uint8_t byte) override;
  void printerEndJob() override;

 private:
  std::array<uint8_t, kVideoBytes> video_{};
  uint16_t cursorShape_ = 0x0607;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
};

}  // namespace qz

// The platform on a real terminal: raw mode, the alternate screen, the cell
// renderer, the key decoder, signals, the printer device and real files.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "platform/key_buffer.h"
#include "platform/posix_platform.h"
#include "platform/terminal/key_stream.h"
#include "platform/terminal/printer.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/tty.h"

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
  CellText* cellTexts() override { return texts_.data(); }
  void videoChanged() override;
  uint8_t videoMode() override { return renderOptions_.colours == ColourDepth::Mono ? 7 : 3; }
  void setCursorShape(uint16_t shape) override { cursorShape_ = shape; }
  uint16_t cursorShape() override { return cursorShape_; }
  void setCursorPosition(int column, int row) override;
  int cursorColumn() override { return cursorColumn_; }
  int cursorRow() override { return cursorRow_; }
  bool keyWaiting() override;
  bool waitForKey(int milliseconds) override;
  BiosKey readKey() override;
  bool takeWaitingKey(BiosKey key) override;
  std::string takePaste() override;
  char32_t takeCharacter() override;
  void tone(uint16_t hertz, uint16_t milliseconds) override;
  TimeOfDay timeOfDay() override;
  void releaseConsole() override;
  void reclaimConsole() override;
  void writeConsoleText(const std::string& text) override;
  int execute(const std::string& program) override;
  void printerBeginJob() override;
  void printerWrite(uint8_t byte) override;
  void printerEndJob() override;
  void setEscapeDelay(int milliseconds) override { escDelayMs_ = milliseconds; }
  void setPrinter(const std::string& target) override { printer_.setConfigured(target); }
  void setEmergencyHandler(EmergencyHandler handler, void* context) override;

  // --- The key check --------------------------------------------------
  // Every input event in order, also those that give no key, kept while
  // `on`; the editor's keys are not delivered meanwhile.
  void setKeyCheck(bool on);
  // Waits for the terminal's answer to the keyboard probe, so that the
  // protocol in force is known.
  void settleKeyboard() {
    if (probing_) finishProbe();
  }
  // Waits up to `milliseconds` for the next event of the key check.
  bool nextCheckedEvent(InputEvent& event, int milliseconds);
  // Queues a key as if typed, so that the editor's own key read sees it.
  void pushKey(BiosKey key) { keys_.push(key); }
  // Whether the terminal answered the kitty keyboard query, and so on: the
  // modes in force, for the key check to show.
  const TerminalModes& modes() const { return modes_; }
  bool linuxConsole() const { return linuxConsole_; }
  // Writes text straight to the terminal (the key check's own screen).
  void writeRaw(const std::string& bytes);

 private:
  using Clock = std::chrono::steady_clock;

  // Raw mode, and the entry sequence with `then` held for the next write.
  void takeTerminal(std::string_view then = {});
  void giveBackTerminal();
  // The sequence that undoes the entry sequence, where that went out.
  void undoModes();
  // Asks the terminal which keyboard protocol it knows; the answer is
  // awaited only when the first screen has been sent.
  void probeKeyboard();
  void finishProbe();
  void armRestore();
  // Writes to the terminal, with what takeTerminal held in front.
  bool send(std::string_view bytes);
  // Reads and decodes input for up to `milliseconds` or until a key is
  // queued; handles the noted signals.
  void pump(int milliseconds);
  void drainEvents();
  void handleSignals();
  void checkSize();
  void flush(bool force);
  // The emergency save, the terminal given back, the report on standard
  // error and exit code 1: for a hang-up at a wait and a terminal gone.
  [[noreturn]] void endAtOnce();
  static size_t SaveAfterCrash(void* self, char* report, size_t capacity);
  // Waits for a child to end; a hang-up meanwhile ends the editor.
  int waitForChild(pid_t child);

  Tty tty_;
  TerminalModes modes_;
  RenderOptions renderOptions_;
  std::string frame_;  // the output of the latest render
  std::string held_;   // the entry sequence, until the next write
  Renderer renderer_;
  KeyStream stream_;
  KeyBuffer keys_;
  std::deque<InputEvent> checked_;
  bool keyCheck_ = false;
  bool linuxConsole_ = false;
  bool taken_ = false;
  bool released_ = false;
  bool tooSmall_ = false;
  // The size the terminal had when it was asked to grow at start, given
  // back at the end; 0 when it was not asked.
  int askedFromColumns_ = 0;
  int askedFromRows_ = 0;
  int columns_ = 80;
  int rows_ = 25;
  int escDelayMs_ = 50;
  bool probeDone_ = false;
  bool probing_ = false;
  Clock::time_point probeUntil_{};
  bool kittyAnswered_ = false;
  Clock::time_point lastByte_{};
  Clock::time_point lastFlush_{};
  Clock::time_point lastKeyTaken_{};

  std::array<uint8_t, kVideoBytes> video_{};
  std::array<CellText, kScreenCells> texts_{};
  uint16_t cursorShape_ = 0x0607;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;

  Printer printer_;
};

}  // namespace qz

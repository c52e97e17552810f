// The platform for tests: an in-memory screen, keys queued by the test, a
// clock the test sets, a log of tones, a captured printer, a chosen memory
// budget and real files with failures a test can inject.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/posix_platform.h"

namespace qz {

// Thrown when the editor waits for a key and the test queued none: the run
// ends there and control returns to the test.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("out of keys") {}
};

// Thrown at the wait where the terminal went away (see hangUpWhenIdle),
// after the emergency save: `report` is what goes to standard error, and
// the program would end with exit code 1.
struct TerminalGone : std::runtime_error {
  explicit TerminalGone(std::string text)
      : std::runtime_error("terminal gone"), report(std::move(text)) {}
  std::string report;
};

class HeadlessPlatform : public PosixPlatform {
 public:
  static constexpr size_t kDefaultBudget = 220000;
  explicit HeadlessPlatform(size_t memoryBudget = kDefaultBudget);

  // --- What the test sets up --------------------------------------------
  void setMonochrome(bool mono) { videoMode_ = mono ? 7 : 3; }
  // Queues one named key ("F5", "Alt+D"); an unknown name throws.
  void pushKey(const std::string& name);
  void pushKey(BiosKey key) { keys_.push(key); }
  // Queues each character of a UTF-8 text as typed (through the glyph table;
  // one without a byte as the refused key).
  void pushText(const std::string& utf8);
  // Queues a paste of a UTF-8 text, as a terminal delivers one.
  void pushPaste(const std::string& utf8);
  size_t pendingKeys() const { return keys_.size(); }
  void setTime(TimeOfDay t) { time_ = t; }
  // Moves the clock on, wrapping at midnight.
  void advanceSeconds(unsigned seconds);
  void setEnvironment(const std::string& name, const std::string& value) { env_[name] = value; }
  void setProgramPath(const std::string& path) { programPath_ = path; }
  // The next `op` after `skip` successful ones fails with `error`.
  void failFileOp(FileOp op, int error, int skip = 0);
  // Runs `action` once, just before the next `op` (a file that shrinks or
  // vanishes while it is read, say).
  void beforeFileOp(FileOp op, std::function<void()> action) {
    hooks_.push_back({op, std::move(action)});
  }
  // Runs `action` just before file operation number `n` (0 = the next
  // one), counting every operation from now: a crash at that point, say.
  void atFileOp(int n, std::function<void()> action) {
    atOp_ = static_cast<int>(fileOps_.size()) + n;
    atOpAction_ = std::move(action);
  }
  // Counting every file operation from now, number `n` (0 = the next one)
  // fails with `error`; with `persistent`, every one after it fails too.
  void failFileOpsFrom(int n, int error, bool persistent);
  // File operations asked for so far, and the kind of each.
  const std::vector<FileOp>& fileOps() const { return fileOps_; }
  // Printing fails at byte `index` (0-based, counted over the whole run)
  // with the DOS code `code`.
  void failPrinterAt(size_t index, uint8_t code);
  void setExecuteResult(int code) { executeResult_ = code; }
  // The terminal goes away once the queued keys are used up: the wait that
  // would end the run runs the emergency save and throws TerminalGone.
  void hangUpWhenIdle() { hangUp_ = true; }

  // --- What the test reads ------------------------------------------------
  const std::vector<Tone>& tones() const { return tones_; }
  void clearTones() { tones_.clear(); }
  const std::string& printed() const { return printed_; }
  // What the user's settings handed to the platform: -1 and empty for none.
  int escapeDelay() const { return escapeDelay_; }
  const std::string& printerSetting() const { return printerSetting_; }
  int printJobs() const { return printJobs_; }
  const std::vector<std::string>& executed() const { return executed_; }
  const std::string& consoleText() const { return consoleText_; }
  bool consoleReleased() const { return released_; }
  // Row 1 to 25 as UTF-8 text through the glyph table.
  std::string rowText(int row) const;
  uint8_t charAt(int column, int row) const;
  uint8_t attrAt(int column, int row) const;

  // --- Platform -----------------------------------------------------------
  uint8_t* videoMemory() override { return video_.data(); }
  CellText* cellTexts() override { return texts_.data(); }
  uint8_t videoMode() override { return videoMode_; }
  void setCursorShape(uint16_t shape) override { cursorShape_ = shape; }
  uint16_t cursorShape() override { return cursorShape_; }
  void setCursorPosition(int column, int row) override;
  int cursorColumn() override { return cursorColumn_; }
  int cursorRow() override { return cursorRow_; }
  bool keyWaiting() override { return !keys_.empty(); }
  bool waitForKey(int milliseconds) override;
  BiosKey readKey() override;
  bool takeWaitingKey(BiosKey key) override;
  std::string takePaste() override;
  char32_t takeCharacter() override;
  void tone(uint16_t hertz, uint16_t milliseconds) override;
  TimeOfDay timeOfDay() override { return time_; }
  std::string environment(const std::string& name) override;
  std::string programPath() override;
  void releaseConsole() override { released_ = true; }
  void reclaimConsole() override { released_ = false; }
  void writeConsoleText(const std::string& text) override { consoleText_ += text; }
  int execute(const std::string& program) override;
  void printerBeginJob() override { ++printJobs_; }
  void printerWrite(uint8_t byte) override;
  void printerEndJob() override {}
  void setEscapeDelay(int milliseconds) override { escapeDelay_ = milliseconds; }
  void setPrinter(const std::string& target) override { printerSetting_ = target; }

 protected:
  int injectedError(FileOp op) override;

 private:
  // Where the queued keys run out: the run ends, or the terminal goes.
  [[noreturn]] void outOfKeys();

  struct Fault {
    FileOp op;
    int error;
    int skip;
  };

  std::array<uint8_t, kVideoBytes> video_{};
  std::array<CellText, kScreenCells> texts_{};
  uint8_t videoMode_ = 3;
  uint16_t cursorShape_ = 0x0607;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  int escapeDelay_ = -1;
  std::string printerSetting_;
  KeyBuffer keys_;
  std::vector<Tone> tones_;
  TimeOfDay time_{12, 0, 0, 0};
  std::map<std::string, std::string> env_;
  std::string programPath_ = "/usr/local/bin/qz";
  std::vector<Fault> faults_;
  std::vector<std::pair<FileOp, std::function<void()>>> hooks_;
  std::vector<FileOp> fileOps_;
  int atOp_ = -1;
  std::function<void()> atOpAction_;
  int failFrom_ = -1;  // index into fileOps_ of the first numbered failure
  int failFromError_ = 0;
  bool failPersistent_ = false;
  std::string printed_;
  size_t printerBytes_ = 0;
  std::vector<std::pair<size_t, uint8_t>> printerFaults_;
  int printJobs_ = 0;
  int executeResult_ = 0;
  std::vector<std::string> executed_;
  std::string consoleText_;
  bool released_ = false;
  bool hangUp_ = false;
};

}  // namespace qz

// Keys and pastes come from queues, files go through PosixPlatform with the
// injected failures checked first, and the printer's bytes stay in memory.
#include "platform/headless/headless_platform.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/headless/key_names.h"

namespace qz {

// Plays the machine from memory: a test sets up keys, clock and faults, the editor calls the
// overridden Platform methods, and the test reads back what they left. A wait on an empty queue
// throws through outOfKeys, which ends the run. injectedError logs file operations in fileOps_,
// and numbered faults are positions in that log.
HeadlessPlatform::HeadlessPlatform(size_t memoryBudget) : PosixPlatform(memoryBudget) {
  for (size_t i = 0; i < video_.size(); i += 2) {
    video_[i] = ' ';
    video_[i + 1] = 0x07;
  }
}

void HeadlessPlatform::pushKey(const std::string& name) {
  auto key = KeyForName(name);
  if (!key) throw std::invalid_argument("unknown key name: " + name);
  keys_.push(*key);
}

void HeadlessPlatform::pushText(const std::string& utf8) {
  // A character without a byte comes as a character key, as a terminal
  // sends it; a byte that is no UTF-8 is refused.
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    char32_t code = 0;
    int length = DecodeUtf8(s + i, utf8.size() - i, code);
    // A failed decode moves on one byte, so broken input still ends the loop, with one refused key
    // per failed byte.
    i += length > 0 ? static_cast<size_t>(length) : 1;
    auto byte = length > 0 ? UnicodeToCp437(code, true) : std::nullopt;
    if (byte)
      keys_.push(BiosKey{*byte, 0});
    else if (length > 0)
      keys_.pushCharacter(code);
    else
      keys_.push(kRefusedKey);
  }
}

void HeadlessPlatform::pushPaste(const std::string& utf8) {
  keys_.pushPaste(utf8);
}

std::string HeadlessPlatform::takePaste() {
  return keys_.takePaste();
}

char32_t HeadlessPlatform::takeCharacter() {
  return keys_.takeCharacter();
}

void HeadlessPlatform::advanceSeconds(unsigned seconds) {
  // 23:59:50 plus 15 seconds is 86405, which wraps to 5, so 00:00:05; the hundredths stay.
  unsigned total = time_.hour * 3600u + time_.minute * 60u + time_.second + seconds;
  total %= 24u * 3600u;
  time_.hour = static_cast<uint16_t>(total / 3600);
  time_.minute = static_cast<uint16_t>(total / 60 % 60);
  time_.second = static_cast<uint16_t>(total % 60);
}

void HeadlessPlatform::failFileOp(FileOp op, int error, int skip) {
  faults_.push_back({op, error, skip});
}

void HeadlessPlatform::failFileOpsFrom(int n, int error, bool persistent) {
  // With 7 operations logged, n = 2 gives position 9, the third from now; a later call replaces
  // it.
  failFrom_ = static_cast<int>(fileOps_.size()) + n;
  failFromError_ = error;
  failPersistent_ = persistent;
}

void HeadlessPlatform::failPrinterAt(size_t index, uint8_t code) {
  printerFaults_.push_back({index, code});
}

std::string HeadlessPlatform::rowText(int row) const {
  std::string out;
  // A cell with a character of its own shows it, and the right half of a
  // wide one shows nothing more, as a terminal's row reads.
  for (int c = 1; c <= kScreenColumns; ++c) {
    const CellText& t = texts_[static_cast<size_t>((row - 1) * kScreenColumns + (c - 1))];
    if (IsWideRightHalf(t)) continue;
    if (t[0] != 0)
      out.append(t.data(), strnlen(t.data(), t.size()));
    else
      AppendUtf8(out, Cp437ToUnicode(charAt(c, row)));
  }
  return out;
}

uint8_t HeadlessPlatform::charAt(int column, int row) const {
  // Both count from 1 and a cell takes two bytes: column 3 of row 2 is at 160 + 4 = 164.
  return video_[static_cast<size_t>((row - 1) * 160 + (column - 1) * 2)];
}

uint8_t HeadlessPlatform::attrAt(int column, int row) const {
  return video_[static_cast<size_t>((row - 1) * 160 + (column - 1) * 2 + 1)];
}

void HeadlessPlatform::setCursorPosition(int column, int row) {
  cursorColumn_ = column;
  cursorRow_ = row;
}

void HeadlessPlatform::outOfKeys() {
  if (hangUp_) {
    char report[16384];
    // Saves before the throw unwinds the editor; the returned length, not a NUL, ends the report.
    size_t n = runEmergencySave(report, sizeof report);
    throw TerminalGone(std::string(report, n));
  }
  throw OutOfKeys();
}

bool HeadlessPlatform::waitForKey(int) {
  // The timeout is ignored: the result is true or an exception, never false.
  if (keys_.empty()) outOfKeys();
  return true;
}

BiosKey HeadlessPlatform::readKey() {
  if (keys_.empty()) outOfKeys();
  return keys_.pop();
}

bool HeadlessPlatform::takeWaitingKey(BiosKey key) {
  return keys_.remove(key);
}

void HeadlessPlatform::tone(uint16_t hertz, uint16_t milliseconds) {
  tones_.push_back({hertz, milliseconds});
}

std::string HeadlessPlatform::environment(const std::string& name) {
  auto it = env_.find(name);
  return it == env_.end() ? std::string() : it->second;
}

std::string HeadlessPlatform::programPath() {
  return programPath_;
}

int HeadlessPlatform::execute(const std::string& program) {
  executed_.push_back(program);
  return executeResult_;
}

void HeadlessPlatform::printerWrite(uint8_t byte) {
  // Counts failed bytes too: with a fault at index 2, sending ABCD prints ABD.
  size_t index = printerBytes_++;
  for (const auto& [at, code] : printerFaults_) {
    if (at == index) {
      recordError(code);
      return;
    }
  }
  printed_ += static_cast<char>(byte);
}

int HeadlessPlatform::injectedError(FileOp op) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if (it->first != op) continue;
    std::function<void()> action = std::move(it->second);
    // Erased before it runs, so a file operation of the same kind inside the action does not start
    // it again.
    hooks_.erase(it);
    action();
    break;
  }
  int index = static_cast<int>(fileOps_.size());
  if (index == atOp_) {
    // Cleared first, because this operation is not logged yet: a file operation inside the action
    // would get the same index and start it again.
    atOp_ = -1;
    atOpAction_();
  }
  fileOps_.push_back(op);
  if (failFrom_ >= 0 && (index == failFrom_ || (failPersistent_ && index > failFrom_)))
    return failFromError_;
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->op != op) continue;
    // Only the first fault for this kind counts down; a later one waits until it is used up. With
    // skip = 2, two operations pass and the third fails.
    if (it->skip > 0) {
      --it->skip;
      return 0;
    }
    int error = it->error;
    faults_.erase(it);
    return error;
  }
  return 0;
}

}  // namespace qz

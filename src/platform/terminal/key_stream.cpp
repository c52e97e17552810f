// Feeds the decoder from a byte buffer, turns its results into events and
// gathers a bracketed paste up to its end marker.
#include "platform/terminal/key_stream.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/cp437.h"

namespace qz {

namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";
// A paste larger than this is cut; nobody pastes more than a full text.
constexpr size_t kMaxPaste = 1 << 20;

}  // namespace

std::string PastedBytes(const std::string& utf8) {
  std::string out;
  for (size_t k = 0; k < utf8.size(); ++k) {
    if (utf8[k] == '\r' || utf8[k] == '\n') {
      out += "\r\n";
      if (utf8[k] == '\r' && k + 1 < utf8.size() && utf8[k + 1] == '\n') ++k;
    } else {
      out += utf8[k];
    }
  }
  return out;
}

void KeyStream::feed(const uint8_t* bytes, size_t count) {
  buffer_.append(reinterpret_cast<const char*>(bytes), count);
  decode(false);
}

void KeyStream::timeOut() {
  if (!inPaste_) decode(true);
}

void KeyStream::clear() {
  buffer_.clear();
  paste_.clear();
  inPaste_ = false;
  events_.clear();
}

void KeyStream::takePaste() {
  size_t end = buffer_.find(kPasteEnd);
  size_t take = end == std::string::npos ? buffer_.size() : end;
  // Keep a tail that could be the start of the end marker.
  if (end == std::string::npos) {
    size_t keep = 0;
    for (size_t k = kPasteEnd.size() - 1; k > 0; --k) {
      if (buffer_.size() >= k && buffer_.compare(buffer_.size() - k, k, kPasteEnd, 0, k) == 0) {
        keep = k;
        break;
      }
    }
    take = buffer_.size() - keep;
  }
  if (paste_.size() < kMaxPaste)
    paste_.append(buffer_, 0, std::min(take, kMaxPaste - paste_.size()));
  buffer_.erase(0, take);
  if (end == std::string::npos) return;
  buffer_.erase(0, kPasteEnd.size());
  InputEvent e;
  e.kind = InputEvent::Kind::Paste;
  e.text = std::move(paste_);
  paste_.clear();
  inPaste_ = false;
  events_.push_back(std::move(e));
}

void KeyStream::decode(bool timedOut) {
  for (;;) {
    if (inPaste_) {
      takePaste();
      if (inPaste_) return;
    }
    if (buffer_.empty()) return;
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(buffer_.data()),
                                   buffer_.size());
    DecodeResult r = DecodeKey(bytes, settings_, timedOut);
    if (r.status == DecodeStatus::Partial) return;
    InputEvent e;
    e.bytes = buffer_.substr(0, r.length);
    e.event = r.event;
    e.recognised = r.recognised;
    buffer_.erase(0, r.length);
    switch (r.status) {
      case DecodeStatus::Key:
        e.kind = InputEvent::Kind::Key;
        e.key = r.key;
        break;
      case DecodeStatus::Refused:
        e.kind = InputEvent::Kind::Refused;
        break;
      case DecodeStatus::Reply:
        e.kind = InputEvent::Kind::Reply;
        e.reply = r.reply;
        break;
      case DecodeStatus::PasteStart:
        inPaste_ = true;
        continue;
      case DecodeStatus::PasteEnd:  // an end without a start: nothing to paste
      case DecodeStatus::Dropped:
      case DecodeStatus::Partial:
        e.kind = InputEvent::Kind::Dropped;
        break;
    }
    events_.push_back(std::move(e));
  }
}

}  // namespace qz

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
  // What may have been the start of a paste's end marker is keys after all.
  // Nothing more is coming, so a paste or an over-long sequence that starts
  // among the bytes decoded now (after a stalled control string, say) ends
  // with them.
  do {
    skip_ = SkipRest::None;
    if (inPaste_) endPaste();
    decode(true);
  } while (inPaste_ || skip_ != SkipRest::None);
}

bool KeyStream::inControlString() const {
  if (inPaste_ || skip_ != SkipRest::None || buffer_.empty()) return false;
  auto opens = [](uint8_t c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; };
  const auto* b = reinterpret_cast<const uint8_t*>(buffer_.data());
  // ESC and an introducer with more after them, or the 8-bit controls
  // that stand for the same, raw or in UTF-8.
  auto c1 = [](uint8_t c) { return c == 0x9D || c == 0x90 || c == 0x9E || c == 0x9F || c == 0x98; };
  if (b[0] == 0x1B) return buffer_.size() > 2 && opens(b[1]);
  if (b[0] == 0xC2) return buffer_.size() > 1 && c1(b[1]);
  return c1(b[0]);
}

void KeyStream::clear() {
  buffer_.clear();
  paste_.clear();
  inPaste_ = false;
  skip_ = SkipRest::None;
  events_.clear();
}

void KeyStream::skipRest() {
  size_t i = 0;
  const size_t n = buffer_.size();
  while (i < n && skip_ != SkipRest::None) {
    uint8_t c = static_cast<uint8_t>(buffer_[i]);
    if (skip_ == SkipRest::Sequence) {
      // Parameters and intermediates go on; a final byte is the end, and
      // any other byte ends it too but belongs to what comes next.
      if (c >= 0x20 && c <= 0x3F) {
        ++i;
      } else {
        if (c >= 0x40 && c <= 0x7E) ++i;
        skip_ = SkipRest::None;
      }
      continue;
    }
    if (c == 0x07) {
      ++i;
      skip_ = SkipRest::None;
    } else if (c == 0x1B) {
      if (i + 1 == n) break;  // ESC \ may be split across reads
      if (buffer_[i + 1] == '\\') i += 2;
      skip_ = SkipRest::None;
    } else {
      ++i;
    }
  }
  buffer_.erase(0, i);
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
  endPaste();
}

void KeyStream::endPaste() {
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
    if (skip_ != SkipRest::None) {
      skipRest();
      if (skip_ != SkipRest::None) return;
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
    skip_ = r.skipRest;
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

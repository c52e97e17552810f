// The terminal's input as a stream of events: bytes go in as they are read,
// keys, refused characters, replies and pastes come out in order. Holds the
// unfinished sequence between reads; knows nothing of time or file handles.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace qz {

struct InputEvent {
  enum class Kind : uint8_t { Key, Dropped, Refused, Reply, Paste };
  Kind kind = Kind::Key;
  BiosKey key;     // Key
  KeyEvent event;  // Key, and Dropped or Refused when recognised
  bool recognised = false;
  Reply reply = Reply::None;
  std::string text;   // Paste: the pasted bytes, as sent (UTF-8)
  std::string bytes;  // what the terminal sent for this event
};

// Pasted text with every line end (CR, LF or both) made CR LF; the rest
// stays UTF-8, for the editor to make its text's own bytes of it.
std::string PastedBytes(const std::string& utf8);

class KeyStream {
 public:
  explicit KeyStream(DecoderSettings settings = {}) : settings_(settings) {}

  const DecoderSettings& settings() const { return settings_; }
  void setSettings(const DecoderSettings& settings) { settings_ = settings; }
  // Adds bytes read from the terminal and decodes every complete event.
  void feed(const uint8_t* bytes, size_t count);
  // The Esc delay has run out: the unfinished sequence is decoded as it
  // stands, an over-long one is over, and a paste whose end never came ends
  // with what it has, so that the keys after it are keys again.
  void timeOut();
  // True while bytes wait for the rest of a sequence, a paste waits for its
  // end, or the rest of an over-long sequence is being skipped.
  bool unfinished() const { return inPaste_ || skip_ != SkipRest::None || !buffer_.empty(); }
  bool inPaste() const { return inPaste_; }
  // True while a control string (ESC ] and the like) waits for its end. A
  // terminal sends one in a single burst, so it waits no longer than a lone
  // Esc: bytes that come slower than that are typed.
  bool inControlString() const;
  // Length of the unfinished sequence, to choose how long to wait for it; a
  // paste or an over-long sequence counts as long.
  size_t unfinishedLength() const {
    return inPaste_ || skip_ != SkipRest::None ? std::max<size_t>(buffer_.size(), 3)
                                               : buffer_.size();
  }

  bool empty() const { return events_.empty(); }
  const InputEvent& front() const { return events_.front(); }
  void pop() { events_.pop_front(); }
  // Forgets every event and byte, as a flush of the keyboard buffer does.
  void clear();

 private:
  void decode(bool timedOut);
  void takePaste();
  // Hands on what the paste holds as one event, and leaves paste mode.
  void endPaste();
  void skipRest();

  DecoderSettings settings_;
  std::string buffer_;
  bool inPaste_ = false;
  SkipRest skip_ = SkipRest::None;
  std::string paste_;
  std::deque<InputEvent> events_;
};

}  // namespace qz

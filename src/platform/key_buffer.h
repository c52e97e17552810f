// The keyboard buffer of both platforms: BIOS pairs in the order typed, and
// the text of each paste key kept beside it until that key is read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace qz {

class KeyBuffer {
 public:
  bool empty() const { return keys_.empty(); }
  size_t size() const { return keys_.size(); }
  void push(BiosKey key) { keys_.push_back(key); }
  // A paste key with its text, in code page 437.
  void pushPaste(std::string text) {
    keys_.push_back(kPasteKey);
    pastes_.push_back(std::move(text));
  }
  // A character key with its character.
  void pushCharacter(char32_t code) {
    keys_.push_back(kCharacterKey);
    characters_.push_back(code);
  }
  // Takes the first key; for a paste key its text is what takePaste gives,
  // for a character key its character what takeCharacter gives. The buffer
  // must not be empty.
  BiosKey pop() {
    BiosKey key = keys_.front();
    keys_.pop_front();
    if (key == kCharacterKey) {
      character_ = 0;
      if (!characters_.empty()) {
        character_ = characters_.front();
        characters_.pop_front();
      }
    }
    if (key == kPasteKey) {
      paste_.clear();
      if (!pastes_.empty()) {
        paste_ = std::move(pastes_.front());
        pastes_.pop_front();
      }
    }
    return key;
  }
  // The text of the paste key read last, once.
  std::string takePaste() { return std::exchange(paste_, std::string()); }
  char32_t takeCharacter() { return std::exchange(character_, 0); }
  // Takes the first `key` waiting, wherever it stands; never a paste key or
  // a character key, whose text or character goes with it.
  bool remove(BiosKey key) {
    if (key == kPasteKey || key == kCharacterKey) return false;
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return false;
    keys_.erase(it);
    return true;
  }

 private:
  std::deque<BiosKey> keys_;
  std::deque<std::string> pastes_;   // the texts of the paste keys waiting
  std::string paste_;                // the text of the paste key read last
  std::deque<char32_t> characters_;  // the characters of the character keys waiting
  char32_t character_ = 0;           // the character of the character key read last
};

}  // namespace qz

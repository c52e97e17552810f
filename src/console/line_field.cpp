// Each key is one edit of the field's text; the prompt on row 25 only shows
// the result.
#include "console/line_field.h"

#include <utility>

namespace qz {

LineField::LineField(std::string text, size_t maxLength, bool upperCase, bool noControl)
    : proposal_(text),
      text_(std::move(text)),
      maxLength_(maxLength),
      upperCase_(upperCase),
      noControl_(noControl) {}

bool LineField::MarkAt(size_t i) const {
  return i + 1 < text_.size() && static_cast<Byte>(text_[i]) == kLineBreakMark[0] &&
         static_cast<Byte>(text_[i + 1]) == kLineBreakMark[1];
}

void LineField::Insert(char c) {
  text_.insert(cursor_++, 1, c);
}

char LineField::Cased(char c) const {
  return upperCase_ && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool LineField::Apply(KeyCode k, std::string_view pasted) {
  if (proposed_ && (k < 256 || k == key::kCtrlEnter || k == key::kPaste)) text_.clear();
  proposed_ = false;
  if (k >= 32 && k <= 126) {
    if (text_.size() >= maxLength_) return false;
    Insert(Cased(static_cast<char>(k)));
  } else if (k == key::kPaste) {
    // A paste is typed into the field, its line ends left out.
    for (char c : pasted) {
      const Byte b = static_cast<Byte>(c);
      if (b == '\r' || b == '\n' || (noControl_ && (b < 32 || b > 126))) continue;
      if (text_.size() >= maxLength_) return false;
      Insert(Cased(c));
    }
  } else if ((k >= 1 && k <= 31) || (k >= 127 && k <= 255)) {
    if (noControl_ || text_.size() >= maxLength_) return false;
    Insert(static_cast<char>(k));
  } else if (k == key::kCtrlEnter) {
    if (noControl_ || text_.size() + 1 >= maxLength_) return false;
    Insert(static_cast<char>(kLineBreakMark[0]));
    Insert(static_cast<char>(kLineBreakMark[1]));
  } else if (k == key::kBackspace) {
    if (cursor_ == 0) return false;
    const size_t n = MarkBefore(cursor_) ? 2 : 1;
    cursor_ -= n;
    text_.erase(cursor_, n);
  } else if (k == key::kDel) {
    if (cursor_ < text_.size()) text_.erase(cursor_, MarkAt(cursor_) ? 2 : 1);
  } else if (k == key::kLeft) {
    if (cursor_ > 0) cursor_ -= MarkBefore(cursor_) ? 2 : 1;
  } else if (k == key::kRight) {
    if (cursor_ < text_.size()) cursor_ += MarkAt(cursor_) ? 2 : 1;
  } else if (k == key::kHome) {
    cursor_ = 0;
  } else if (k == key::kEnd) {
    cursor_ = text_.size();
  } else if (k == key::kEsc) {
    text_ = proposal_;
    if (cursor_ > text_.size()) cursor_ = text_.size();
  }
  return true;
}

}  // namespace qz

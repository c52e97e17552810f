// Each key is one edit of the field's text; the prompt on row 25 only shows
// the result. File names are kept as the bytes the system stores.
#include "console/line_field.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"

namespace qz {

std::string NameOnScreen(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const size_t n = Utf8Length(name, i);
    if (n <= 1) {
      out += name[i++];
      continue;
    }
    char32_t code = 0;
    DecodeUtf8(reinterpret_cast<const uint8_t*>(name.data()) + i, n, code);
    const std::optional<uint8_t> glyph = UnicodeToCp437(code, true);
    out += glyph ? static_cast<char>(*glyph) : '?';
    i += n;
  }
  return out;
}

LineField::LineField(std::string text, size_t maxLength, bool upperCase, bool noControl,
                     FieldText kind)
    : proposal_(text),
      text_(std::move(text)),
      maxLength_(maxLength),
      upperCase_(upperCase),
      noControl_(noControl),
      kind_(kind) {}

bool LineField::MarkAt(size_t i) const {
  if (i + 1 >= text_.size()) return false;
  if (kind_ == FieldText::kUtf8) return text_[i] == '\r' && text_[i + 1] == '\n';
  return static_cast<Byte>(text_[i]) == kLineBreakMark[0] &&
         static_cast<Byte>(text_[i + 1]) == kLineBreakMark[1];
}

size_t LineField::LengthAt(size_t i) const {
  if (kind_ == FieldText::kGlyphs || MarkAt(i)) return MarkAt(i) ? 2 : 1;
  const size_t n = Utf8Length(text_, i);
  return n == 0 ? 1 : n;
}

size_t LineField::LengthBefore(size_t i) const {
  if (kind_ == FieldText::kGlyphs) return MarkBefore(i) ? 2 : 1;
  // A name is short: find the character that ends at i from the start.
  size_t start = 0;
  // For the bytes 61 C3 A9 and i = 3, start goes 0, 1, and the result is 3 - 1 = 2.
  for (size_t at = 0; at < i; at += LengthAt(at)) start = at;
  return i - start;
}

bool LineField::Type(Byte glyph) {
  std::string bytes(1, Cased(static_cast<char>(glyph)));
  if (kind_ != FieldText::kGlyphs && glyph >= 0x80) {
    bytes.clear();
    AppendUtf8(bytes, Cp437ToUnicode(glyph));
  }
  if (text_.size() + bytes.size() > maxLength_) return false;
  text_.insert(cursor_, bytes);
  cursor_ += bytes.size();
  return true;
}

char LineField::Cased(char c) const {
  return upperCase_ && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

namespace {

// A kUtf8 field's text as its cells: each CR LF pair as the line-break
// mark, the rest as a name shows.
std::string Utf8OnScreen(std::string_view text) {
  std::string out;
  for (size_t from = 0; from <= text.size();) {
    const size_t pair = std::min(text.find("\r\n", from), text.size());
    out += NameOnScreen(text.substr(from, pair - from));
    if (pair == text.size()) break;
    out.append(reinterpret_cast<const char*>(kLineBreakMark), 2);
    from = pair + 2;
  }
  return out;
}

}  // namespace

std::string LineField::shown() const {
  if (kind_ == FieldText::kUtf8) return Utf8OnScreen(text_);
  return kind_ == FieldText::kGlyphs ? text_ : NameOnScreen(text_);
}

size_t LineField::shownCursor() const {
  const std::string_view before = std::string_view(text_).substr(0, cursor_);
  if (kind_ == FieldText::kUtf8) return Utf8OnScreen(before).size();
  return kind_ == FieldText::kGlyphs ? cursor_ : NameOnScreen(before).size();
}

bool LineField::Apply(KeyCode k, std::string_view pasted) {
  if (k == key::kCharacter && kind_ == FieldText::kGlyphs) return false;
  if (proposed_ && (k < 256 || k == key::kCtrlEnter || k == key::kPaste || k == key::kCharacter))
    text_.clear();
  proposed_ = false;
  // A file name or UTF-8 text takes every glyph from 80h as a character of
  // its own, in UTF-8.
  const bool nameGlyph = kind_ != FieldText::kGlyphs && k >= 0x80 && k <= 0xFF;
  if ((k >= 32 && k <= 126) || nameGlyph) {
    return Type(static_cast<Byte>(k));
  } else if (k == key::kCharacter) {
    if (text_.size() + pasted.size() > maxLength_) return false;
    text_.insert(cursor_, pasted);
    cursor_ += pasted.size();
  } else if (k == key::kPaste) {
    // A paste is typed into the field, its line ends left out.
    for (char c : pasted) {
      const Byte b = static_cast<Byte>(c);
      const bool control = b < 32 || b == 127 || (kind_ == FieldText::kGlyphs && b > 126);
      if (b == '\r' || b == '\n' || (noControl_ && control)) continue;
      if (!Type(b)) return false;
    }
  } else if ((k >= 1 && k <= 31) || (k >= 127 && k <= 255)) {
    if (noControl_ || text_.size() >= maxLength_) return false;
    text_.insert(cursor_++, 1, static_cast<char>(k));
  } else if (k == key::kCtrlEnter) {
    if (noControl_ || text_.size() + 1 >= maxLength_) return false;
    if (kind_ == FieldText::kUtf8)
      text_.insert(cursor_, "\r\n");
    else
      text_.insert(cursor_,
                   {static_cast<char>(kLineBreakMark[0]), static_cast<char>(kLineBreakMark[1])});
    cursor_ += 2;
  } else if (k == key::kBackspace) {
    if (cursor_ == 0) return false;
    const size_t n = LengthBefore(cursor_);
    cursor_ -= n;
    text_.erase(cursor_, n);
  } else if (k == key::kDel) {
    if (cursor_ < text_.size()) text_.erase(cursor_, LengthAt(cursor_));
  } else if (k == key::kLeft) {
    if (cursor_ > 0) cursor_ -= LengthBefore(cursor_);
  } else if (k == key::kRight) {
    if (cursor_ < text_.size()) cursor_ += LengthAt(cursor_);
  } else if (k == key::kHome) {
    cursor_ = 0;
  } else if (k == key::kEnd) {
    cursor_ = text_.size();
  } else if (k == key::kEsc) {
    text_ = proposal_;
    if (cursor_ > text_.size()) cursor_ = text_.size();
    // The proposal may be shorter, or hold another character here.
    if (kind_ != FieldText::kGlyphs) {
      size_t at = 0;
      while (at < cursor_ && at + LengthAt(at) <= cursor_) at += LengthAt(at);
      cursor_ = at;
    }
  }
  return true;
}

}  // namespace qz

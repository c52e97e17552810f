// Unix line ends and UTF-8 are taken apart on reading and put together again
// on writing; a DOS text never comes here.
#include "text/text_form.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "text/position.h"

namespace qz {

namespace {

// UTF-8 from a Unix text: each character that has a byte from 80h as that
// byte, appended to `out`; an LF as CR LF. A character cut at the very end
// is dropped.
void AppendAsText(std::string& out, const Byte* bytes, size_t n, bool toCp437) {
  for (size_t i = 0; i < n;) {
    Byte c = bytes[i];
    if (c == kLF) {
      out += "\r\n";
      ++i;
      continue;
    }
    if (c < 0x80 || !toCp437) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t code = 0;
    int length = DecodeUtf8(bytes + i, n - i, code);
    // ConvertRead passes only bytes FileForm has already walked, so with `toCp437` set the one
    // thing that stops here is a character cut at the end of a partial read.
    if (length <= 0) break;
    // UpperHalfByte can't be negative here: `toCp437` is set only for the form FileForm gives when
    // every character has such a byte.
    out += static_cast<char>(UpperHalfByte(code));
    i += static_cast<size_t>(length);
  }
}

}  // namespace

TextForm FileForm(const Byte* bytes, size_t n, TextForm noLineEnd, bool cutShort) {
  bool lineEnd = false;
  for (size_t i = 0; i < n; ++i) {
    // One CR or ^Z anywhere decides for DOS, however many bare LFs the bytes hold.
    if (bytes[i] == kCR || bytes[i] == kEndMark) return TextForm::Dos;
    if (bytes[i] == kLF) lineEnd = true;
  }
  if (!lineEnd && noLineEnd == TextForm::Dos) return TextForm::Dos;
  bool allHaveBytes = true;
  for (size_t i = 0; i < n;) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    char32_t code = 0;
    int length = DecodeUtf8(bytes + i, n - i, code);
    // A negative length is a character that runs past the last byte. Without `cutShort` it falls
    // to the next test and makes the whole text raw bytes.
    if (length < 0 && cutShort) break;
    if (length <= 0) return TextForm::UnixBytes;
    // The walk goes on after this, since a malformed byte further on still has to turn the answer
    // into UnixBytes.
    if (UpperHalfByte(code) < 0) allHaveBytes = false;
    i += static_cast<size_t>(length);
  }
  return allHaveBytes ? TextForm::Unix : TextForm::UnixUtf8;
}

TextForm ConvertRead(std::string& bytes, TextForm windowForm, bool cutShort, size_t room,
                     bool& cut) {
  // `read` points into the buffer of `bytes`, so `bytes` must stay unchanged until the converted
  // text replaces it at the end.
  const Byte* read = reinterpret_cast<const Byte*>(bytes.data());
  TextForm form = FileForm(read, bytes.size(), windowForm, cutShort);
  // A DOS text goes back untouched: neither `room` nor `cut` is looked at for it.
  if (form == TextForm::Dos) return form;
  // Code page 437 bytes go only into a text that holds them.
  bool toCp437 =
      form == TextForm::Unix && (windowForm == TextForm::Dos || windowForm == TextForm::Unix);
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  AppendAsText(text, read, bytes.size(), toCp437);
  if (text.size() > room) {
    // Only what fits, and never half of a line end.
    size_t keep = room;
    // A file with a CR of its own was DOS, so each CR here begins a pair made from an LF. With
    // room 5, "abcd" and a line end take 6 bytes; the fifth is the CR, and 4 are kept.
    if (keep > 0 && text[keep - 1] == '\r') --keep;
    text.resize(keep);
    cut = true;
  }
  bytes = std::move(text);
  return form;
}

size_t ToDisk(TextForm form, const Byte* text, size_t n, Byte* out) {
  size_t length = 0;
  for (size_t i = 0; i < n; ++i) {
    Byte c = text[i];
    // A CR with no LF behind it within the n bytes is written as it stands.
    if (c == kCR && i + 1 < n && text[i + 1] == kLF) continue;  // the LF stays
    if (c >= 0x80 && form == TextForm::Unix) {
      length += EncodeUtf8(Cp437ToUnicode(c), out + length);
    } else {
      out[length++] = c;
    }
  }
  return length;
}

size_t WindowToDisk(const EditWindow& w, Byte* out) {
  // A record broken by a crash still gives at most one buffer.
  size_t n = w.textEnd < 1 ? 0 : std::min<size_t>(w.textEnd, kTextBufferSize) - 1;
  size_t length = ToDisk(w.form, w.text, n, out);
  // Text typed after the file's last line end still ends in one.
  bool pairAtEnd = n >= 2 && w.text[n - 2] == kCR && w.text[n - 1] == kLF;
  // The test looks at the window's text, where line ends are still pairs. An empty text stays an
  // empty file. The extra byte fits, as n is at least one less than textEnd.
  if (w.lineEndAtEnd && n > 0 && !pairAtEnd) out[length++] = kLF;
  return length;
}

std::optional<Byte> TextByteFor(char32_t code, TextForm form) {
  if (form == TextForm::UnixBytes || form == TextForm::UnixUtf8) return std::nullopt;
  auto byte = UnicodeToCp437(code, true);
  if (!byte) return std::nullopt;
  if (form == TextForm::Dos) {
    if (*byte == kCR || *byte == kLF || *byte == kEndMark) return std::nullopt;
    return byte;
  }
  // ToDisk writes bytes below 80h unchanged, so a picture of a control byte taken here would be
  // saved as the control byte itself.
  if (*byte < 0x80) return std::nullopt;
  return byte;
}

bool NeedsUtf8(const std::string& utf8) {
  const Byte* s = reinterpret_cast<const Byte*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    char32_t code = 0;
    int length = DecodeUtf8(s + i, utf8.size() - i, code);
    // Bytes that form no character don't ask for UTF-8; PasteInForm leaves them out in every form.
    if (length <= 0) {
      ++i;
      continue;
    }
    if (UpperHalfByte(code) < 0) return true;
    i += static_cast<size_t>(length);
  }
  return false;
}

PastedText BytesInForm(const std::string& bytes, bool fromUtf8, TextForm to) {
  if (fromUtf8) return PasteInForm(bytes, to);
  PastedText out;
  // Single bytes go into DOS, Unix and raw texts unchanged, so nothing is counted as left out.
  if (to != TextForm::UnixUtf8) {
    out.bytes = bytes;
    return out;
  }
  for (char c : bytes) {
    const Byte b = static_cast<Byte>(c);
    if (b < 0x80)
      out.bytes += c;
    else
      AppendUtf8(out.bytes, Cp437ToUnicode(b));
  }
  return out;
}

bool HoldAsUtf8(EditWindow& w) {
  // Only code page 437 text is converted: one already in UTF-8 counts as success, DOS and raw
  // bytes as failure.
  if (w.form != TextForm::Unix) return w.form == TextForm::UnixUtf8;
  const size_t n = static_cast<size_t>(w.textEnd) - 1;
  // grown[k]: the bytes the text grows by in front of offset k + 1.
  std::vector<Offset> grown(n + 2, 0);
  std::string text;
  text.reserve(n + n / 4);
  for (size_t k = 0; k < n; ++k) {
    grown[k] = static_cast<Offset>(text.size() - k);
    const Byte b = w.text[k];
    if (b < 0x80)
      text += static_cast<char>(b);
    else
      AppendUtf8(text, Cp437ToUnicode(b));
  }
  // The slot for the end mark, so that a position at textEnd can move too.
  grown[n] = static_cast<Offset>(text.size() - n);
  // The end mark needs one byte more than the text. This comes before the first change to the
  // window, so a refusal leaves it as it was.
  if (text.size() >= kTextBufferSize) return false;
  // For the bytes 82h 'a', the first grows to two, so grown is 0, 1, 1: offset 2 moves to 3, and
  // the end mark from 3 to 4.
  auto moved = [&](Offset p) { return static_cast<Offset>(p + grown[p - 1]); };
  // The positions are taken before the bytes change, because EraseBytes clears the mark and pulls
  // the saved positions to offset 1.
  Spot s = SpotOf(w);
  s.cursor.offset = moved(s.cursor.offset);
  s.top.offset = moved(s.top.offset);
  // 0 means no mark, and moved(0) would index in front of `grown`.
  if (s.blockMark != 0) s.blockMark = moved(s.blockMark);
  for (int i = 0; i < s.positionCount; ++i) s.positionStack[i] = moved(s.positionStack[i]);
  EraseBytes(w, 1, static_cast<Offset>(n));
  InsertBytes(w, 1, text);
  MoveTo(w, s);
  // This must follow MoveTo, which puts back the old form held in `s`.
  w.form = TextForm::UnixUtf8;
  // Columns count bytes, so they grow with the characters in front of them; line numbers hold,
  // since no CR is added or lost.
  ComputeColumn(w, w.cursor);
  ComputeColumn(w, w.top);
  return true;
}

PastedText PasteInForm(const std::string& utf8, TextForm form) {
  PastedText out;
  const Byte* s = reinterpret_cast<const Byte*>(utf8.data());
  size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    char32_t code = 0;
    int length = DecodeUtf8(s + i, n - i, code);
    // The walk resumes at the very next byte, so each byte that starts no character adds one to
    // the count.
    if (length <= 0) {
      // A byte of no character.
      ++out.leftOut;
      ++i;
      continue;
    }
    if (form == TextForm::UnixUtf8) {
      out.bytes.append(utf8, i, static_cast<size_t>(length));
    } else if (code < 0x80) {
      out.bytes += static_cast<char>(code);
    } else if (auto byte = TextByteFor(code, form)) {
      out.bytes += static_cast<char>(*byte);
    } else {
      ++out.leftOut;
    }
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string FormMessage(TextForm form) {
  switch (form) {
    case TextForm::Unix:
      return "Unix text (LF line ends, UTF-8)";
    case TextForm::UnixUtf8:
      return "Unix text: characters without a CP437 glyph kept as bytes";
    case TextForm::UnixBytes:
      return "Unix text: not UTF-8, bytes kept as they are";
    case TextForm::Dos:
      break;
  }
  return {};
}

std::string LeftOutMessage(TextForm form, int count) {
  std::string n = std::to_string(count);
  if (form == TextForm::UnixBytes) return n + " character(s) left out: text not UTF-8";
  return n + " character(s) without a CP437 glyph left out";
}

}  // namespace qz

// The form of a text on disk: what a file read becomes in memory, what a
// text saved becomes on disk, and what a paste becomes in a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/types.h"
#include "text/window.h"

namespace qz {

// The form the n bytes of a file ask for: DOS when they hold a CR or a ^Z,
// or when they hold no LF and `noLineEnd` is DOS; else the Unix form their
// characters allow. With `cutShort` the bytes are the start of a longer
// file, and a character cut at their end does not count.
TextForm FileForm(const Byte* bytes, size_t n, TextForm noLineEnd, bool cutShort);

// Converts `bytes` just read from a file into a window's text of the form
// `windowForm`: a Unix text's LF line ends become CR LF, and its characters
// code page 437 bytes where the window holds those. Returns the file's form;
// `cut` is set when the converted text no longer fits in `room` bytes, and
// then only what fits, never half a line end, is kept.
TextForm ConvertRead(std::string& bytes, TextForm windowForm, bool cutShort, size_t room,
                     bool& cut);

// The most bytes one byte of a text takes on disk.
constexpr size_t kDiskGrowth = 3;
// Writes the n bytes of a text of a Unix form as its file holds them into
// `out` (room for kDiskGrowth * n bytes); their count. Every CR LF becomes
// LF, and in the Unix form each byte from 80h its UTF-8 character.
// Async-signal-safe.
size_t ToDisk(TextForm form, const Byte* text, size_t n, Byte* out);

// The whole text of a window of a Unix form as its file holds it, into
// `out` (room for kDiskGrowth * textEnd bytes); their count. ToDisk, and a
// line end after a last line that lacks one where the window keeps one
// there. Async-signal-safe.
size_t WindowToDisk(const EditWindow& w, Byte* out);

// A UTF-8 paste as the bytes a text of the given form takes, and the
// characters left out: those without a code page 437 glyph, or, in a
// text that is not UTF-8, every one beyond ASCII.
struct PastedText {
  std::string bytes;
  int leftOut = 0;
};
PastedText PasteInForm(const std::string& utf8, TextForm form);
// The pasted UTF-8 holds a character that a Unix text in code page 437
// cannot hold as a character: one without a byte from 80h, such as the
// pictures of the control bytes.
bool NeedsUtf8(const std::string& utf8);
// The byte that stands for a character beyond ASCII in a text of a form
// that holds bytes. A DOS text takes the pictures of the control bytes as
// those bytes, but never those of CR, LF and the end mark, which would
// shape the text; a Unix text in code page 437 takes only the upper half,
// and one of raw bytes nothing.
std::optional<Byte> TextByteFor(char32_t code, TextForm form);
// The bytes of a text (UTF-8 when `fromUtf8`, else single bytes) as a text
// of form `to` takes them, and the characters it cannot hold, left out.
PastedText BytesInForm(const std::string& bytes, bool fromUtf8, TextForm to);
// A Unix text held in code page 437 becomes one held in UTF-8, each byte
// from 80h its character; the cursor, the view, the mark and the saved
// positions stay on their characters. False, with nothing changed, when
// the longer text does not fit.
bool HoldAsUtf8(EditWindow& w);

// The message that tells which form a file read has; empty for DOS.
std::string FormMessage(TextForm form);
// The message after characters were left out of a text of this form.
std::string LeftOutMessage(TextForm form, int count);

}  // namespace qz

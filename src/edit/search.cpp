// A search jumps from one occurrence of the key's first byte to the next
// and compares the rest there; replacing goes on from each match found.
#include "edit/search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/errors.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "console/refresh.h"
#include "core/editor.h"
#include "edit/blocks.h"
#include "edit/insert.h"
#include "edit/typing.h"
#include "platform/utf8.h"
#include "text/characters.h"
#include "text/position.h"
#include "text/text_form.h"

namespace qz {

namespace {

Byte Upper(Byte c) {
  return c >= 'a' && c <= 'z' ? static_cast<Byte>(c - 0x20) : c;
}

Byte Fold(const Editor& ed, Byte c) {
  return ed.find.ignoreCase ? Upper(c) : c;
}

// A letter of a UTF-8 text as it is compared without case: its capital,
// where that takes as many bytes, so that a match is as long as its key.
char32_t FoldCharacter(char32_t c) {
  const char32_t upper = ToUpper(c);
  Byte a[4], b[4];
  return EncodeUtf8(upper, a) == EncodeUtf8(c, b) ? upper : c;
}

// Option I in a UTF-8 text folds the letters beyond ASCII too.
bool FoldsCharacters(const Editor& ed, const EditWindow& w) {
  return ed.find.ignoreCase && HoldsCharacters(w);
}

// The key as the text is compared with it: with option I its letters as
// capitals.
std::string KeyOf(const Editor& ed, const EditWindow& w, const std::string& s) {
  if (!ed.find.ignoreCase) return s;
  if (!HoldsCharacters(w)) return UpperString(s);
  std::string out;
  const Byte* b = reinterpret_cast<const Byte*>(s.data());
  for (size_t i = 0; i < s.size();) {
    if (b[i] < 0x80) {
      out += static_cast<char>(Upper(b[i++]));
      continue;
    }
    Utf8Decoded c = DecodeUtf8Prefix(b + i, s.size() - i);
    if (c.status == Utf8Status::kValid)
      AppendUtf8(out, FoldCharacter(c.code));
    else
      out.append(s, i, c.length);
    i += std::max<size_t>(c.length, 1);
  }
  return out;
}

// All of s (already folded) equals the text from `at` on, which holds at
// least as many bytes before its end mark.
bool SameBytes(const Editor& ed, const EditWindow& w, const std::string& s, Offset at) {
  if (FoldsCharacters(ed, w)) {
    const Byte* key = reinterpret_cast<const Byte*>(s.data());
    for (size_t k = 0; k < s.size();) {
      if (key[k] < 0x80) {
        if (Upper(w.at(static_cast<Offset>(at + k))) != key[k]) return false;
        ++k;
        continue;
      }
      Utf8Decoded want = DecodeUtf8Prefix(key + k, s.size() - k);
      Utf8Decoded have = DecodeUtf8Prefix(w.text + (at + k - 1), s.size() - k);
      if (want.length != have.length) return false;
      if (want.status == Utf8Status::kValid && have.status == Utf8Status::kValid) {
        if (FoldCharacter(have.code) != want.code) return false;
      } else if (std::memcmp(key + k, w.text + (at + k - 1), want.length) != 0) {
        return false;
      }
      k += want.length;
    }
    return true;
  }
  for (size_t k = 0; k < s.size(); ++k)
    if (Fold(ed, w.at(static_cast<Offset>(at + k))) != static_cast<Byte>(s[k])) return false;
  return true;
}

// A match in a UTF-8 text takes whole characters: a letter's marks go with
// it.
bool WholeCharacters(const EditWindow& w, Offset at, size_t length) {
  return !HoldsCharacters(w) ||
         (CharacterBoundary(w, at) && CharacterBoundary(w, static_cast<Offset>(at + length)));
}

// A match of s (already folded) starts at `at`. It must lie wholly inside
// the text: it may never take in the end mark or the stale bytes behind it.
// Nor may it start on the LF of a CR LF pair, which would leave the cursor
// inside a line break.
bool MatchesAt(const Editor& ed, const EditWindow& w, const std::string& s, Offset at) {
  if (at < 1 || static_cast<size_t>(at) + s.size() > w.textEnd) return false;
  if (at > 1 && w.PairAt(at - 1)) return false;
  return SameBytes(ed, w, s, at) && WholeCharacters(w, at, s.size());
}

// The first offset in from ... to whose (folded) byte is `first`, or to + 1
// when there is none. `first` is already folded, so with folding a capital
// letter also stands for its small one; then both are looked for a short
// stretch at a time, so that neither look runs far past the other's hit.
Offset NextCandidate(const Editor& ed, const EditWindow& w, Byte first, Offset from, Offset to) {
  // A letter beyond ASCII may start with another byte in its other case:
  // every byte is a candidate then.
  if (FoldsCharacters(ed, w) && first >= 0x80) return from;
  const bool twoCases = ed.find.ignoreCase && first >= 'A' && first <= 'Z';
  const size_t stretch = twoCases ? 256 : kTextBufferSize;
  for (size_t at = from; at <= to;) {
    const Byte* start = w.text + (at - 1);
    const size_t n = std::min(stretch, to - at + 1);
    const void* hit = std::memchr(start, first, n);
    size_t k = hit ? static_cast<size_t>(static_cast<const Byte*>(hit) - start) : n;
    if (twoCases) {
      const void* small = std::memchr(start, first + 0x20, k);
      if (small) k = static_cast<size_t>(static_cast<const Byte*>(small) - start);
    }
    if (k < n) return static_cast<Offset>(at + k);
    at += n;
  }
  return to + 1;
}

}  // namespace

std::string UpperString(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(Upper(static_cast<Byte>(c)));
  return out;
}

bool FindText(Editor& ed, const std::string& s, TextPos& p) {
  if (s.empty()) return false;
  const EditWindow& w = CurrentWindow(ed);
  if (ed.find.reverseSearch) return FindBackward(ed, s, p, 1);
  return FindForward(ed, s, p, w.textEnd - 1);
}

bool FindForward(Editor& ed, const std::string& s, TextPos& p, Offset limit) {
  const EditWindow& w = CurrentWindow(ed);
  const std::string key = KeyOf(ed, w, s);
  if (key.empty()) return false;
  bool found = false;
  const Byte first = static_cast<Byte>(key[0]);
  while (!found && p.offset <= limit) {
    // Never the byte under p itself; every CR stepped over is a line.
    const Offset next = NextCandidate(ed, w, first, p.offset + 1, limit);
    p.line += static_cast<uint16_t>(std::count(w.text + (p.offset - 1), w.text + (next - 1), kCR));
    p.offset = next;
    // The whole match must end at or before `limit`.
    found = p.offset <= limit && static_cast<size_t>(p.offset) + key.size() - 1 <= limit &&
            MatchesAt(ed, w, key, p.offset);
  }
  ComputeColumn(w, p);
  return found;
}

bool FindBackward(Editor& ed, const std::string& s, TextPos& p, Offset limit) {
  const EditWindow& w = CurrentWindow(ed);
  const std::string key = KeyOf(ed, w, s);
  limit = std::max<Offset>(limit, 1);
  if (key.empty()) return false;
  bool found = false;
  const Byte first = static_cast<Byte>(key[0]);
  while (!found && p.offset >= limit) {
    // Never the byte under p itself; nothing before `limit` is read.
    do {
      --p.offset;
      if (p.offset < limit) break;
      if (w.at(p.offset) == kCR) --p.line;
    } while (Fold(ed, w.at(p.offset)) != first && !(FoldsCharacters(ed, w) && first >= 0x80));
    found = p.offset >= limit && MatchesAt(ed, w, key, p.offset);
  }
  ComputeColumn(w, p);
  return found;
}

namespace {

// Replaces the match at the cursor; false, after "Not enough memory", when
// the longer replacement does not fit. The text's positions move as for
// room made or bytes removed at the match's start.
bool ReplaceAtCursor(Editor& ed, EditWindow& w) {
  const std::string_view with = ed.find.replaceText;
  const size_t findLength = ed.find.findText.size();
  const size_t replaceLength = with.size();
  const Offset at = w.cursor.offset;
  if (findLength >= replaceLength) {
    EraseBytes(w, at, static_cast<Offset>(findLength - replaceLength));
    OverwriteBytes(w, at, with);
    return true;
  }
  if (!InsertOrReport(ed, w, at, with.substr(0, replaceLength - findLength))) return false;
  OverwriteBytes(w, static_cast<Offset>(at + replaceLength - findLength),
                 with.substr(replaceLength - findLength));
  return true;
}

// The search that follows a replacement made going forward: its first
// candidate is the byte under p, the first one after the inserted text, so
// that a match right behind the replacement is not passed over, while the
// inserted text itself is never searched again.
bool FindBehindReplacement(Editor& ed, TextPos& p) {
  const EditWindow& w = CurrentWindow(ed);
  const std::string key = KeyOf(ed, w, ed.find.findText);
  if (MatchesAt(ed, w, key, p.offset)) {
    ComputeColumn(w, p);
    return true;
  }
  return FindText(ed, ed.find.findText, p);
}

// The count so far on the message line; `message` keeps its room from one
// count to the next.
void ShowCount(Editor& ed, std::string& message, uint16_t count) {
  message.clear();
  message += NumberToText(count, 0);
  message += " replacement(s) made";
  ShowMessage(ed, message);
}

// The replace loop, one match at a time: with a question before each, or
// without them going backward.
void ReplaceLoop(Editor& ed, EditWindow& w, TextPos& saved) {
  uint16_t count = 0;
  std::string message;
  // Each replacement answered on its own is a change of its own; without
  // questions, or in a macro, they are one.
  const bool ownChanges = !ed.find.noQuery && ed.macro.macroDepth == 0;
  // Esc at a question, or a replacement without room, ends the loop.
  bool stop = false;
  bool found = true;
  do {
    // The match shows as the block.
    w.blockMark = static_cast<Offset>(w.cursor.offset + ed.find.findText.size());
    bool replace = true;
    if (!ed.find.noQuery) {
      RefreshScreen(ed);
      const char answer = AskOption(ed, "Y = replace   N = do not replace");
      replace = answer == 'Y';
      stop = answer == 0;
    }
    bool replaced = false;
    if (replace) {
      // The loop ends with the cursor on the last match replaced.
      saved = w.cursor;
      if (ownChanges && count > 0) w.history.Split(SpotOf(w));
      if (ReplaceAtCursor(ed, w)) {
        // Forward, the search goes on behind the inserted text.
        if (!ed.find.reverseSearch)
          MoveRight(w, w.cursor, static_cast<uint16_t>(ed.find.replaceText.size()));
        ++count;
        replaced = true;
      } else {
        stop = true;
      }
      // The count so far, after every replacement.
      ShowCount(ed, message, count);
    }
    if (!stop) {
      if (replaced && !ed.find.reverseSearch)
        found = FindBehindReplacement(ed, w.cursor);
      else
        found = FindText(ed, ed.find.findText, w.cursor);
    }
  } while (found && !stop);
  // Replacements behind the saved match may have made it the LF of a CR LF
  // pair (a lone CR before a deleted match): the cursor goes behind the
  // pair, as after a typed LF.
  w.cursor = saved;
  ComputeColumn(w, w.cursor);
  StepOffPairLf(w, w.cursor);
}

// Forward without questions, with the cursor on the first match: every
// match the loop above would replace is found first, in the text as it
// stands (a forward search only ever reads bytes behind the replacements
// made), and then all of them are replaced in one move of the text. It ends
// as the loop does: the same text, count, messages, saved positions and
// cursor, and a replacement that no longer fits ends it at that match.
void ReplaceAllForward(Editor& ed, EditWindow& w) {
  const std::string key = KeyOf(ed, w, ed.find.findText);
  const std::string& with = ed.find.replaceText;
  const Offset keyLength = static_cast<Offset>(key.size());
  const long delta = static_cast<long>(with.size()) - keyLength;
  const Offset limit = w.textEnd - 1;
  const Byte first = static_cast<Byte>(key[0]);
  std::vector<Offset> starts;
  Offset at = w.cursor.offset;
  // The byte in front of `at` once the replacements before it are made.
  Byte before = w.at(at - 1);
  for (;;) {
    starts.push_back(at);
    if (!with.empty()) before = static_cast<Byte>(with.back());
    // The first candidate is the byte right behind the match; the byte in
    // front of it is the last one put in, not the match's own.
    const Offset from = at + keyLength;
    if (static_cast<size_t>(from) + keyLength <= w.textEnd &&
        !(before == kCR && w.at(from) == kLF) && SameBytes(ed, w, key, from) &&
        WholeCharacters(w, from, key.size())) {
      at = from;
      continue;
    }
    Offset c = from;
    do {
      c = NextCandidate(ed, w, first, c + 1, limit);
    } while (c <= limit && !MatchesAt(ed, w, key, c));
    if (c > limit) break;
    before = w.at(c - 1);
    at = c;
  }
  // A growing text takes as many as fit; the next one is refused.
  size_t fit = starts.size();
  if (delta > 0) fit = std::min(fit, static_cast<size_t>((kTextBufferSize - w.textEnd) / delta));
  ReplaceStretches(w, starts.data(), fit, keyLength, with);
  std::string message;
  for (size_t k = 1; k <= fit; ++k) ShowCount(ed, message, static_cast<uint16_t>(k));
  Offset last = fit == 0 ? starts[0] : static_cast<Offset>(starts[fit - 1] + long(fit - 1) * delta);
  if (fit < starts.size()) {
    // The match that no longer fits ends it there, on that match.
    last = static_cast<Offset>(starts[fit] + long(fit) * delta);
    ReportError(ed, Error::NotEnoughMemory);
    ShowCount(ed, message, static_cast<uint16_t>(fit));
  }
  w.cursor.offset = last;
  w.cursor.line = static_cast<uint16_t>(1 + std::count(w.text, w.text + (last - 1), kCR));
  ComputeColumn(w, w.cursor);
  StepOffPairLf(w, w.cursor);
}

// The find and replace texts as the window holds characters: UTF-8 or
// single bytes. With `lossy` a character the window cannot hold is left
// out of them; without, such texts are kept as they are and the result is
// false.
bool FindTextsFor(Editor& ed, const EditWindow& w, bool lossy) {
  const bool utf8 = HoldsCharacters(w);
  if (ed.find.findHoldsUtf8 == utf8) return true;
  const TextForm to = utf8 ? TextForm::UnixUtf8 : w.form;
  PastedText find = BytesInForm(ed.find.findText, ed.find.findHoldsUtf8, to);
  PastedText with = BytesInForm(ed.find.replaceText, ed.find.findHoldsUtf8, to);
  if (!lossy && (find.leftOut > 0 || with.leftOut > 0)) return false;
  ed.find.findText = std::move(find.bytes);
  ed.find.replaceText = std::move(with.bytes);
  ed.find.findHoldsUtf8 = utf8;
  return true;
}

void Search(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  // Texts found in a window of another form that this one cannot hold
  // are in it nowhere.
  if (!FindTextsFor(ed, w, false)) {
    ReportError(ed, Error::StringNotFound);
    w.blockMark = 0;
    return;
  }
  TextPos saved = w.cursor;
  if (!FindText(ed, ed.find.findText, w.cursor)) {
    w.cursor = saved;
    ReportError(ed, Error::StringNotFound);
  } else if (ed.find.findMode == FindMode::Replace) {
    // A find leaves the cursor on the match; a replace starts there.
    if (ed.find.noQuery && !ed.find.reverseSearch)
      ReplaceAllForward(ed, w);
    else
      ReplaceLoop(ed, w, saved);
  }
  // Every search, found or not, ends without a block.
  w.blockMark = 0;
}

void AskAndSearch(Editor& ed, FindMode mode) {
  EditWindow& w = CurrentWindow(ed);
  FindTextsFor(ed, w, true);
  // A short enough block is the proposed find text.
  if (w.blockMark != 0) {
    BlockRange b = BlockOf(w);
    if (b.hi - b.lo <= kMaxFindLength)
      ed.find.findText.assign(reinterpret_cast<const char*>(&w.at(b.lo)), b.hi - b.lo);
  }
  if (!EditSearchText(ed, ed.find.findText, "Find: ", kMaxFindLength)) return;
  if (mode == FindMode::Replace &&
      !EditSearchText(ed, ed.find.replaceText, "Replace with: ", kMaxFindLength))
    return;
  const bool entered =
      EditLine(ed, ed.find.findOptions,
               mode == FindMode::Find ? "Options (I,R): " : "Options (I,N,R): ", 4, true, true);
  ed.find.findMode = mode;
  // Set even after Esc, from the options as they stand.
  ed.find.ignoreCase = ed.find.findOptions.find('I') != std::string::npos;
  ed.find.reverseSearch = ed.find.findOptions.find('R') != std::string::npos;
  ed.find.noQuery = ed.find.findOptions.find('N') != std::string::npos;
  if (entered) Search(ed);
}

}  // namespace

Outcome FindCommand(Editor& ed, KeyCode) {
  AskAndSearch(ed, FindMode::Find);
  return Outcome::kDone;
}

Outcome ReplaceCommand(Editor& ed, KeyCode) {
  AskAndSearch(ed, FindMode::Replace);
  return Outcome::kDone;
}

Outcome RepeatFindCommand(Editor& ed, KeyCode) {
  Search(ed);
  return Outcome::kDone;
}

}  // namespace qz

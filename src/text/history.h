// A window's undo history: the changes made to its text, each as the byte
// edits it is made of and the window's positions before and after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "text/form.h"
#include "text/text_pos.h"

namespace qz {

constexpr int kPositionStackSize = 10;

// Where the cursor, the view, the mark and the saved positions stand, and
// the form the text is held in.
struct Spot {
  TextPos cursor;
  TextPos top;
  uint16_t leftColumn = 1;
  Offset blockMark = 0;
  std::array<Offset, kPositionStackSize> positionStack{};
  uint8_t positionCount = 0;
  TextForm form = TextForm::Dos;
};

// One edit of the bytes: at `at`, `removed` gave way to `inserted`. With
// `starts`, the same happened at each of them (offsets of the text before
// the edit, rising), each stretch `removed` holding that stretch's own bytes
// one after the other and `inserted` what each became.
struct ByteEdit {
  Offset at = 0;
  std::string removed;
  std::string inserted;
  std::vector<Offset> starts;
  Offset length = 0;  // of each removed stretch, with `starts`
};

struct Change {
  uint32_t id = 0;
  Spot before;
  Spot after;
  std::vector<ByteEdit> edits;
  size_t bytes = 0;    // the memory it holds, roughly
  bool typed = false;  // a run of typed characters that the next may join
};

class History {
 public:
  // Each window keeps at least this many of its newest changes, or this
  // much memory of them, whichever holds more.
  static constexpr size_t kKeptChanges = 1000;
  static constexpr size_t kKeptBytes = size_t{1} << 20;

  // A new history: nothing to undo or redo, the text as it stands is the
  // one on disk.
  void Reset();
  // Records nothing until the next Reset: for a text about to become the
  // start of a new history, such as a file being loaded.
  void Pause() { paused_ = true; }
  // Opens a change that starts from `before`, unless one is open.
  void Begin(const Spot& before);
  // The edits of the open change; one is opened at `now` when none is.
  void Inserted(const Spot& now, Offset at, std::string_view bytes);
  void Erased(const Spot& now, Offset at, std::string_view bytes);
  void Overwritten(const Spot& now, Offset at, std::string_view old, std::string_view bytes);
  void Replaced(const Spot& now, const Offset* starts, size_t count, Offset length,
                std::string&& removed, std::string_view with);
  // An edit of the open change that could not be recorded for want of memory.
  void Lost(const Spot& now);
  // Ends the open change at `after`. A change without edits leaves no trace;
  // a typed one on the line where the last typed one ended joins it.
  void End(const Spot& after, bool typed);
  // Ends the open change and opens the next at `now`, within one command.
  void Split(const Spot& now);

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  // The change to undo or redo next; it moves to the other side.
  const Change& TakeUndo();
  const Change& TakeRedo();
  // The text now is the one on disk.
  void MarkSaved();
  // No text of this history is on disk.
  void MarkUnsaved() { savedId_ = 0; }
  // The text is the one on disk.
  bool atSaved() const;

 private:
  void Record(const Spot& now, ByteEdit&& edit);
  void DropOldest();
  void Commit(Change c);
  void Trim();
  uint32_t Position() const;

  std::deque<Change> done_;
  std::vector<Change> undone_;
  Change pending_;
  bool open_ = false;
  bool broken_ = false;  // the open change lost an edit for want of memory
  bool paused_ = false;
  bool runOpen_ = false;
  size_t bytes_ = 0;
  uint32_t nextId_ = 1;
  uint32_t baseId_ = 0;   // the state below the oldest change kept
  uint32_t savedId_ = 0;  // the state that is on disk; 0 for none reachable
  bool savedInPending_ = false;
  size_t savedEdits_ = 0;
};

}  // namespace qz

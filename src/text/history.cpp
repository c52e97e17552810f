// Changes are kept as the byte edits that made them; a typed run grows its
// last edit instead of adding one per key.
#include "text/history.h"

#include <new>
#include <utility>

namespace qz {

namespace {

size_t EditBytes(const ByteEdit& e) {
  return sizeof(ByteEdit) + e.removed.capacity() + e.inserted.capacity() +
         e.starts.capacity() * sizeof(Offset);
}

}  // namespace

void History::Reset() {
  paused_ = false;
  done_.clear();
  undone_.clear();
  pending_ = Change{};
  open_ = false;
  broken_ = false;
  runOpen_ = false;
  bytes_ = 0;
  baseId_ = nextId_++;
  savedId_ = baseId_;
  savedInPending_ = false;
}

void History::Begin(const Spot& before) {
  if (open_) return;
  pending_ = Change{};
  pending_.before = before;
  open_ = true;
  broken_ = false;
  savedInPending_ = false;
}

namespace {

// Joins `next` to `last` when the two are one stretch of typing: a character
// typed behind the last one inserted, Del at one place or Backspace walking
// back, overwrite typing along a line.
bool Coalesce(ByteEdit& last, const ByteEdit& next) {
  if (!last.starts.empty() || !next.starts.empty()) return false;
  if (last.removed.empty() && next.removed.empty() && last.at + last.inserted.size() == next.at) {
    last.inserted += next.inserted;
    return true;
  }
  if (last.inserted.empty() && next.inserted.empty() && !last.removed.empty()) {
    if (last.at == next.at) {
      last.removed += next.removed;
      return true;
    }
    if (next.at + next.removed.size() == last.at) {
      last.removed.insert(0, next.removed);
      last.at = next.at;
      return true;
    }
    return false;
  }
  if (last.removed.size() == last.inserted.size() && !last.removed.empty() &&
      next.removed.size() == next.inserted.size() && last.at + last.removed.size() == next.at) {
    last.removed += next.removed;
    last.inserted += next.inserted;
    return true;
  }
  return false;
}

// Adds `edit` to the end of `edits`, joined to the last one where it may
// be; the memory the list grew by.
size_t AddEdit(std::vector<ByteEdit>& edits, ByteEdit&& edit, bool mayJoin = true) {
  if (mayJoin && !edits.empty()) {
    ByteEdit& last = edits.back();
    const size_t before = EditBytes(last);
    if (Coalesce(last, edit)) return EditBytes(last) - before;
  }
  edits.push_back(std::move(edit));
  return EditBytes(edits.back());
}

}  // namespace

void History::Record(const Spot& now, ByteEdit&& edit) {
  Begin(now);
  if (broken_) return;
  // Memory for the history is never worth an edit: the oldest changes go
  // first, and when even the newest cannot be kept the history starts anew
  // from the text as it will stand.
  for (;;) {
    try {
      // The edits up to a save stay apart from those after it, so that the
      // saved text stays a state the history can name.
      const bool afterSave = savedInPending_ && pending_.edits.size() == savedEdits_;
      pending_.bytes += AddEdit(pending_.edits, std::move(edit), !afterSave);
      return;
    } catch (const std::bad_alloc&) {
      if (done_.empty()) {
        broken_ = true;
        return;
      }
      DropOldest();
    }
  }
}

void History::Inserted(const Spot& now, Offset at, std::string_view bytes) {
  if (paused_) return;
  try {
    ByteEdit e;
    e.at = at;
    e.inserted.assign(bytes);
    Record(now, std::move(e));
  } catch (const std::bad_alloc&) {
    Lost(now);
  }
}

void History::Erased(const Spot& now, Offset at, std::string_view bytes) {
  if (paused_) return;
  try {
    ByteEdit e;
    e.at = at;
    e.removed.assign(bytes);
    Record(now, std::move(e));
  } catch (const std::bad_alloc&) {
    Lost(now);
  }
}

void History::Overwritten(const Spot& now, Offset at, std::string_view old,
                          std::string_view bytes) {
  if (paused_) return;
  try {
    ByteEdit e;
    e.at = at;
    e.removed.assign(old);
    e.inserted.assign(bytes);
    Record(now, std::move(e));
  } catch (const std::bad_alloc&) {
    Lost(now);
  }
}

void History::Replaced(const Spot& now, const Offset* starts, size_t count, Offset length,
                       std::string&& removed, std::string_view with) {
  if (paused_) return;
  try {
    ByteEdit e;
    e.starts.assign(starts, starts + count);
    e.length = length;
    e.removed = std::move(removed);
    e.inserted.assign(with);
    Record(now, std::move(e));
  } catch (const std::bad_alloc&) {
    Lost(now);
  }
}

void History::Lost(const Spot& now) {
  if (paused_) return;
  Begin(now);
  broken_ = true;
}

void History::DropOldest() {
  bytes_ -= done_.front().bytes;
  baseId_ = done_.front().id;
  done_.pop_front();
}

uint32_t History::Position() const {
  return done_.empty() ? baseId_ : done_.back().id;
}

void History::Commit(Change c) {
  c.id = nextId_++;
  bytes_ += c.bytes;
  done_.push_back(std::move(c));
  Trim();
}

void History::Trim() {
  while (done_.size() > kKeptChanges && bytes_ > kKeptBytes) DropOldest();
}

void History::End(const Spot& after, bool typed) {
  if (!open_) {
    if (!typed) runOpen_ = false;
    return;
  }
  open_ = false;
  if (broken_) {
    // An edit could not be kept: nothing before this text can be undone.
    Reset();
    savedId_ = 0;
    return;
  }
  if (pending_.edits.empty()) {
    if (!typed) runOpen_ = false;
    return;
  }
  pending_.after = after;
  pending_.typed = typed && pending_.before.cursor.line == after.cursor.line;
  const bool savedHere = savedInPending_ && savedEdits_ == pending_.edits.size();
  try {
    // A new change ends what could be redone.
    undone_.clear();
    if (pending_.typed && runOpen_ && !done_.empty() && done_.back().typed &&
        done_.back().after.cursor == pending_.before.cursor) {
      Change& last = done_.back();
      size_t grown = 0;
      for (ByteEdit& e : pending_.edits) grown += AddEdit(last.edits, std::move(e));
      last.after = after;
      last.bytes += grown;
      bytes_ += grown;
      // The joined change is a text of its own, never the one saved before.
      last.id = nextId_++;
    } else {
      Commit(std::move(pending_));
    }
  } catch (const std::bad_alloc&) {
    Reset();
    savedId_ = 0;
    return;
  }
  if (savedHere) savedId_ = Position();
  runOpen_ = done_.back().typed;
  pending_ = Change{};
}

void History::Split(const Spot& now) {
  if (!open_) return Begin(now);
  End(now, false);
  Begin(now);
}

const Change& History::TakeUndo() {
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  bytes_ -= undone_.back().bytes;
  runOpen_ = false;
  return undone_.back();
}

const Change& History::TakeRedo() {
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  bytes_ += done_.back().bytes;
  runOpen_ = false;
  return done_.back();
}

void History::MarkSaved() {
  if (open_ && !pending_.edits.empty()) {
    savedInPending_ = true;
    savedEdits_ = pending_.edits.size();
    savedId_ = 0;
    return;
  }
  savedId_ = Position();
}

bool History::atSaved() const {
  return savedId_ != 0 && savedId_ == Position();
}

}  // namespace qz

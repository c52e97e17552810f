// Loading a file into the current window and reading a file into its text.
#pragma once

#include <string>

#include "text/window.h"

namespace qz {

struct Editor;

// What a read found.
struct ReadResult {
  bool read = false;              // the file was opened and its bytes taken
  bool partial = false;           // it held more than the text had room for
  size_t endMarkAt = 0;           // a ^Z with text behind it: its byte number (EndMarkHidingText)
  FileInfo info;                  // the file as it was read, or what the name is instead
  TextForm form = TextForm::Dos;  // the form its bytes ask for, when read
};

// Resets the current window and, for a non-empty name, names it with the
// full path and reads the file into it. A file the user may not write is
// loaded all the same, with a message that says so; a directory, pipe or
// device leaves the window empty and unnamed.
ReadResult LoadFile(Editor& ed, const std::string& name);
// Inserts the file's bytes, up to its first ^Z and as far as the text has
// room, in front of `at`; they become the block. `at` does not move. Only a
// regular file is read.
ReadResult ReadFileInto(Editor& ed, const std::string& name, TextPos at);

}  // namespace qz

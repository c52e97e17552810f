// The emergency save: when the editor must end at once, every changed text
// goes to a new file beside its own (NAME.save) or, for an unnamed window,
// QZ-A.save in the start-up directory, then $HOME, then the temporary
// directory. Nothing is replaced and nothing unchanged is written.
#pragma once

#include <cstddef>

namespace qz {

struct Editor;

constexpr size_t kEmergencyPathBytes = 4096;

// The places worked out at start-up, since a signal handler may not ask for
// them: each is a directory ending in "/", or empty when there is none.
struct EmergencyState {
  char startDirectory[kEmergencyPathBytes] = {};
  char homeDirectory[kEmergencyPathBytes] = {};
  char tempDirectory[kEmergencyPathBytes] = {};
};

// Prepares the places and registers the save with the platform.
void ArmEmergencySave(Editor& ed);

// Writes every changed window (its text with the ^Z) to a new file and puts
// one line per changed window into `report`: "qz: window A saved to PATH",
// or that it could not be saved. Returns the length of the report.
// Async-signal-safe: it allocates nothing and calls only the platform's
// writeNewFile.
size_t EmergencySave(Editor& ed, char* report, size_t capacity);

}  // namespace qz

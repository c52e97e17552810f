// Signals on a terminal: fatal ones give the terminal back and end the
// program as the signal would; resize, continue and stop are only noted and
// handled at the next wait for input.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace qz {

// Installs the handlers for the whole run and blocks the noted signals
// outside the waits. Uninstall puts back what was found.
void InstallSignalHandlers();
void UninstallSignalHandlers();

// What a fatal signal (or an exit that skips the normal path) writes to
// `fd` and the terminal settings it puts back on `ttyFd`. Disarm when the
// terminal has been given back.
void ArmTerminalRestore(int ttyFd, int fd, const termios& original, std::string_view leave);
void DisarmTerminalRestore();

struct SignalNotes {
  bool resized = false;
  bool continued = false;
  bool stopRequested = false;
};
// The signals noted since the last call.
SignalNotes TakeSignalNotes();

// After our own stop: the continue that ended it needs no handling.
void DiscardPendingContinue();

// The signal mask for a wait: the noted signals get through only there.
const sigset_t* WaitSignalMask();

// While another program has the terminal, Ctrl+C, Ctrl+\ and Ctrl+Z are
// its own: the editor ignores them.
void IgnoreKeyboardSignals(bool ignore);

// For a child process: the signal handling a program expects to start with.
void ResetSignalsForChild();

}  // namespace qz

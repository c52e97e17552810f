// Signals on a terminal: a hang-up or termination is noted and handled at
// the next wait with the emergency save; a crash saves, gives the terminal
// back and ends the program as the signal would; resize, continue and stop
// are only noted and handled at the next wait for input.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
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

// What a crash signal runs before it gives the terminal back: writes the
// changed texts and fills `report` with the lines for standard error.
// Async-signal-safe.
using CrashSave = size_t (*)(void* context, char* report, size_t capacity);
void ArmCrashSave(CrashSave save, void* context);

// Writes the emergency save's report to standard error without ever
// blocking for long on a terminal that takes nothing. Async-signal-safe.
void WriteReport(const char* text, size_t length);

// The hang-up or termination signal that has arrived (SIGHUP, SIGTERM,
// SIGQUIT, SIGINT and the others whose default would end the program), or
// none (0). They are blocked outside the waits, so this is set only inside
// one.
int HangUpSignal();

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

// LPT1 on this machine: the device or file that QZ_PRINTER names, opened at
// the first print, or with a leading "|" a shell command run for each print
// job with the job on its standard input. With none named, /dev/lp0 where
// that is a character device, else the print spooler's "lp" on the PATH.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace qz {

// The printer to use when none is named: `device` when it is a character
// device, else "|lp" when an executable `lp` is in one of the directories
// of `path` (PATH's form), else `device` all the same, whose failure to
// open reports the printer's error.
std::string DefaultPrinter(const std::string& device, const std::string& path);

class Printer {
 public:
  // `hangUp` ends the editor when a hang-up arrives while the printer is
  // waited for; `keyArrived` reads the keyboard and tells whether a key is
  // waiting, which interrupts a wait for the printer (the screen is brought
  // up to date first).
  Printer(std::function<void()> hangUp, std::function<bool()> keyArrived);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The printer qz.conf names, used when QZ_PRINTER is unset.
  void setConfigured(std::string target) { configured_ = std::move(target); }
  // The device looked for when no printer is named (a test gives another).
  void setDefaultDevice(std::string device) { defaultDevice_ = std::move(device); }
  // The terminal's input, watched while the printer is waited for.
  void setKeyboard(int fd) { keyboard_ = fd; }
  // Ends a job still running and closes the device.
  void close();
  // On a hang-up: a print command still running is ended.
  void abandon();

  // Each gives 0, or the DOS error code of what failed. A byte the printer
  // does not take before a key is pressed stays queued, and goes out
  // before the next one; the job's end drops it after such a key.
  uint8_t beginJob();
  uint8_t write(uint8_t byte);
  void endJob();

 private:
  // Reads QZ_PRINTER and opens the device or file it names, never waiting.
  void open();
  // Sends the queued bytes; false when a key came first.
  bool drain(uint8_t& error);
  // Waits until `fd` may be written, or a key or a signal comes; false for
  // the key.
  bool waitFor(int fd, short events);
  void waitForChild();

  std::function<void()> hangUp_;
  std::function<bool()> keyArrived_;
  int keyboard_ = -1;
  std::string configured_;
  std::string defaultDevice_ = "/dev/lp0";
  bool opened_ = false;
  std::string command_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string queued_;
  bool interrupted_ = false;  // a key came while a byte was queued
  bool busyDevice_ = false;   // the device said writable but took nothing
};

}  // namespace qz

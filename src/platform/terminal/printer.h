// LPT1 on this machine: the device or file that QZ_PRINTER names (/dev/lp0
// when unset), opened once, or with a leading "|" a shell command run for
// each print job with the job on its standard input.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace qz {

class Printer {
 public:
  // `waitForChild` waits for the job's command to end; `hangUp` ends the
  // editor when a hang-up arrives while a write waits for the command.
  Printer(std::function<void(pid_t)> waitForChild, std::function<void()> hangUp);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Reads QZ_PRINTER and opens the device or file it names.
  void open();
  // Ends a job still running and closes the device.
  void close();

  // Each gives 0, or the DOS error code of what failed.
  uint8_t beginJob();
  uint8_t write(uint8_t byte);
  void endJob();

 private:
  std::function<void(pid_t)> waitForChild_;
  std::function<void()> hangUp_;
  std::string command_;
  int fd_ = -1;
  pid_t child_ = -1;
};

}  // namespace qz

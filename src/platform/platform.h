// The machine as the editor sees it: video memory, cursor, keyboard, speaker,
// clock, files, directories, environment, program execution, printer and the
// memory budget. Everything above platform/ reaches the system only here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qz {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
// The rows of text above the status line.
constexpr int kTextRows = kScreenRows - 1;
constexpr size_t kVideoBytes = kScreenColumns * kScreenRows * 2;  // 4,000
constexpr size_t kScreenCells = kScreenColumns * kScreenRows;
// The longest file name, a full path, that the editor keeps.
constexpr size_t kMaxPathLength = 255;

// A character a cell shows in place of its byte's code page 437 glyph: the
// UTF-8 bytes of a base and its combining marks, NUL-padded. All NULs: the
// byte's glyph. The cell right of a wide character holds kWideRightHalf.
using CellText = std::array<char, 16>;
constexpr char kWideRightHalf = '\xFF';  // never a byte of UTF-8
inline bool IsWideRightHalf(const CellText& t) {
  return t[0] == kWideRightHalf;
}

// One key as the BIOS keyboard read delivers it: the character (AL) and the
// scan code (AH).
struct BiosKey {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool operator==(const BiosKey&) const = default;
};

// A paste arrives in the keyboard buffer as this pair, in order with the
// keys around it; Platform::takePaste gives its text.
constexpr BiosKey kPasteKey{0x00, 0xFF};
// A typed character that has no code page 437 byte arrives as this pair,
// so that the editor refuses it as it refuses any key.
constexpr BiosKey kRefusedKey{0x00, 0xFE};
// A typed character that code page 437 lacks arrives as this pair, in order
// with the keys around it; Platform::takeCharacter gives the character.
constexpr BiosKey kCharacterKey{0x00, 0xFD};

struct Tone {
  uint16_t hertz;
  uint16_t milliseconds;
  bool operator==(const Tone&) const = default;
};

// The editor's three sounds.
constexpr Tone kErrorTone{880, 100};   // an error report
constexpr Tone kRefuseTone{110, 100};  // a refused key
constexpr Tone kClickTone{440, 2};     // the key click

struct TimeOfDay {
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t hundredths = 0;
  bool operator==(const TimeOfDay&) const = default;
};

// Attribute masks of the directory search.
constexpr uint8_t kSearchFiles = 0x21;        // regular files, not hidden
constexpr uint8_t kSearchDirectories = 0x10;  // directories too, not hidden, ".." included
constexpr uint8_t kSearchAnyFile = 0x07;      // any entry that is not a directory, hidden too

constexpr uint8_t kAttrDirectory = 0x10;

struct DirEntry {
  std::string name;       // the name alone, no directory
  uint8_t attribute = 0;  // kAttrDirectory for a directory, else 0
};

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

enum class FileKind : uint8_t { Missing, Regular, Directory, Other };

// What a name stands for on disk, links followed. Device, inode, size and
// modification time tell one version of a file from the next.
struct FileInfo {
  FileKind kind = FileKind::Missing;
  bool writable = false;  // the user may write it, and it is not read-only to all
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
};

// The same file, unchanged: what was seen then is what is there now.
inline bool SameVersion(const FileInfo& then, const FileInfo& now) {
  return then.kind == now.kind && then.device == now.device && then.inode == now.inode &&
         then.size == now.size && then.modifiedSeconds == now.modifiedSeconds &&
         then.modifiedNanoseconds == now.modifiedNanoseconds;
}

// What the last save left on disk. `written` is the saved file as the save's
// own descriptor saw it before the file took its name, so that a write by
// another program just after is never taken for the editor's own; its kind
// is Missing after a failed save, or where the platform cannot tell.
// `durable` is false when the file holds the new text but the disk did not
// confirm that its name will survive a crash.
struct SaveOutcome {
  FileInfo written;
  bool durable = true;
};

// DOS result codes used by the editor.
namespace dos {
constexpr uint8_t kFileNotFound = 2;
constexpr uint8_t kPathNotFound = 3;
constexpr uint8_t kAccessDenied = 5;
constexpr uint8_t kNotEnoughMemory = 8;
constexpr uint8_t kDiskReadError = 100;
constexpr uint8_t kDiskWriteError = 101;
constexpr uint8_t kWriteProtected = 150;
constexpr uint8_t kDriveNotReady = 152;
constexpr uint8_t kOutOfPaper = 159;
constexpr uint8_t kDeviceWriteFault = 160;
}  // namespace dos

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Video (the 80 x 25 text screen) -----------------------------------
  // kVideoBytes: character then attribute for each cell, row after row.
  virtual uint8_t* videoMemory() = 0;
  // kScreenCells, in the order of video memory: what a cell shows instead
  // of its byte. Whoever writes a cell's byte clears its text.
  virtual CellText* cellTexts() = 0;
  // Called after the editor wrote into video memory outside a key wait, so
  // a terminal can show progress during long work (rate-limited there).
  virtual void videoChanged() {}
  // 3 for a colour text mode, 7 for monochrome.
  virtual uint8_t videoMode() = 0;
  // The text attribute in force when the editor started.
  virtual uint8_t startTextAttribute() { return 0x07; }

  // --- Cursor -------------------------------------------------------------
  // Hardware cursor shape: start scan line in the high byte, end line in the
  // low byte; 2000h hides it. The shape last set is read back.
  virtual void setCursorShape(uint16_t shape) = 0;
  virtual uint16_t cursorShape() = 0;
  // Columns 1 to 80, rows 1 to 25.
  virtual void setCursorPosition(int column, int row) = 0;
  virtual int cursorColumn() = 0;
  virtual int cursorRow() = 0;

  // --- Keyboard -----------------------------------------------------------
  // True while a complete key is waiting; the key stays waiting.
  virtual bool keyWaiting() = 0;
  // Waits up to `milliseconds` for a key; true when one is waiting. The
  // screen is brought up to date before the wait.
  virtual bool waitForKey(int milliseconds) = 0;
  // Waits for a key and takes it.
  virtual BiosKey readKey() = 0;
  // Without waiting: takes the first waiting key equal to the one given out
  // of the keyboard buffer and leaves every other waiting key in its order;
  // false when no such key is waiting. A platform that cannot look into its
  // buffer answers false.
  virtual bool takeWaitingKey(BiosKey) { return false; }
  // The text of the paste whose key was read last, as UTF-8 with every line
  // end as CR LF; each paste is given once.
  virtual std::string takePaste() { return {}; }
  // The character of the character key read last.
  virtual char32_t takeCharacter() { return 0; }

  // --- Speaker ------------------------------------------------------------
  virtual void tone(uint16_t hertz, uint16_t milliseconds) = 0;

  // --- Clock --------------------------------------------------------------
  virtual TimeOfDay timeOfDay() = 0;
  // The local time of day of a file's modification time (seconds since
  // 1970).
  virtual TimeOfDay localTimeOf(int64_t seconds) = 0;

  // --- Files --------------------------------------------------------------
  // Every operation that fails records a DOS result code; `takeIoResult`
  // returns the code of the first failure since the last call and clears
  // it (0 when everything succeeded).
  virtual uint8_t takeIoResult() = 0;
  // Opens an existing file for reading and writing.
  virtual FileHandle openFile(const std::string& path) = 0;
  // Opens an existing regular file for reading only, never waiting on it: a
  // directory, pipe or device is refused.
  virtual FileHandle openFileForReading(const std::string& path) = 0;
  // What the path names now; records nothing.
  virtual FileInfo fileInfo(const std::string& path) = 0;
  // The same of an open file, whose `writable` is left false.
  virtual FileInfo fileInfo(FileHandle file) = 0;
  // Opens the configuration file for reading only: a regular file, and
  // where others may write its directory, only one of the user's own.
  virtual FileHandle openConfig(const std::string& path) { return openFile(path); }
  virtual size_t readFile(FileHandle file, uint8_t* buffer, size_t count) = 0;
  virtual uint32_t fileSize(FileHandle file) = 0;
  virtual void closeFile(FileHandle file) = 0;
  // Makes `count` bytes the whole contents of the file at `path`, so that a
  // failure at any point leaves the file as it was. When `backupPath` is not
  // empty and the file exists, its previous contents stay under that name
  // (an older file of that name is replaced). Links, mode and owner are kept.
  virtual void saveFile(const std::string& path, const uint8_t* data, size_t count,
                        const std::string& backupPath) = 0;
  // What the last saveFile left, successful or not.
  virtual SaveOutcome lastSave() { return {}; }
  // The file a path finally names, symbolic links followed; a dangling link
  // gives its missing target. Records nothing.
  virtual std::string resolveLinks(const std::string& path) = 0;

  // --- Directories --------------------------------------------------------
  // `pattern` is a path whose last component may hold "*" and "?"; names
  // come in byte order. False at the end of the list.
  virtual bool findFirst(const std::string& pattern, uint8_t attributes, DirEntry& entry) = 0;
  virtual bool findNext(DirEntry& entry) = 0;
  virtual std::string currentDirectory() = 0;
  // Records a result code on failure.
  virtual void changeDirectory(const std::string& path) = 0;

  // --- Environment and programs ------------------------------------------
  // The value of an environment variable, empty when unset. "COMSPEC" names
  // the command processor.
  virtual std::string environment(const std::string& name) = 0;
  // The program's own full path name.
  virtual std::string programPath() = 0;
  virtual int dosMajorVersion() { return 3; }
  // Hands the terminal to the user's screen and back, around a program run.
  virtual void releaseConsole() = 0;
  virtual void reclaimConsole() = 0;
  // Writes text at the cursor of the released console (each "\r\n" starts
  // the next row).
  virtual void writeConsoleText(const std::string& text) = 0;
  // Runs a program with an empty command tail and waits for it; the DOS
  // error code of the run (0, 2 not found, 8 not enough memory, ...).
  virtual int execute(const std::string& program) = 0;

  // --- Printer (LPT1) -----------------------------------------------------
  // A print (or an eject) is one job; each byte records a result code on
  // failure.
  virtual void printerBeginJob() = 0;
  virtual void printerWrite(uint8_t byte) = 0;
  virtual void printerEndJob() = 0;

  // --- The user's settings (qz.conf) the platform acts on ---------------
  // Each is given only where its environment variable is unset.
  // The wait after a lone Esc, in milliseconds.
  virtual void setEscapeDelay(int) {}
  // The printer, as QZ_PRINTER names one: a device or file, or "|command".
  virtual void setPrinter(const std::string&) {}

  // --- Memory budget ------------------------------------------------------
  // A block of `bytes` from the budget, or nullptr when it cannot be had.
  virtual uint8_t* allocate(size_t bytes) = 0;
  virtual void release(uint8_t* block, size_t bytes) = 0;
  virtual size_t largestFreeBlock() = 0;

  // --- Emergency save -----------------------------------------------------
  // When the editor must end at once (a hang-up or termination signal has
  // arrived at a wait, the terminal has gone, or the program has crashed),
  // the platform calls the handler the editor registered. The handler writes
  // every changed text to a new file, puts one line per window into
  // `report` (at most `capacity` bytes) and returns the length used. After a
  // crash it runs inside the signal handler, so it calls only what is
  // async-signal-safe. Then the platform gives the terminal back, writes the
  // report to standard error and ends the program (exit code 1, or the
  // crash signal raised again).
  using EmergencyHandler = size_t (*)(void* context, char* report, size_t capacity);
  virtual void setEmergencyHandler(EmergencyHandler handler, void* context) = 0;
  // Creates `path` as a new file, mode 0600, that replaces nothing and
  // follows no link, writes the bytes and forces the file and its name to
  // the disk. 0 when all of it worked, else the errno; a file that could not
  // be written completely is removed again. Async-signal-safe.
  virtual int writeNewFile(const char* path, const uint8_t* bytes, size_t count) = 0;
};

}  // namespace qz

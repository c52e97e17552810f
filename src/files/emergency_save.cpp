// Everything a signal handler reaches here is written without allocation
// and without the C library.
#include "files/emergency_save.h"

#include <cerrno>
#include <string>

#include "core/editor.h"
#include "text/text_form.h"

namespace qz {

namespace {

// NAME.save.1 ... NAME.save.999 before the next place is tried.
constexpr unsigned kMaxSaveNumber = 999;

// A Unix text as its file holds it; a signal handler cannot allocate it.
Byte gDiskBytes[kDiskGrowth * kTextBufferSize];

// strlen, which is not on the list of calls a signal handler may make.
size_t Length(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// Text built in a fixed buffer: a signal handler may not allocate.
struct FixedText {
  char* data;
  size_t capacity;
  size_t length = 0;

  bool Append(const char* s, size_t n) {
    if (length + n >= capacity) return false;
    for (size_t i = 0; i < n; ++i) data[length + i] = s[i];
    length += n;
    data[length] = '\0';
    return true;
  }
  bool Append(const char* s) { return Append(s, Length(s)); }
  // A name as the terminal may show it: control bytes (C0, DEL, and C1
  // bytes that are no part of a UTF-8 character) and the backslash become
  // \xHH, so that a name can neither move the cursor nor end the line.
  bool AppendEscaped(const char* s, size_t n) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    unsigned char previous = 0;
    for (size_t i = 0; i < n; ++i) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      bool control =
          b < 0x20 || b == 0x7F || b == '\\' || (b >= 0x80 && b <= 0x9F && previous < 0x80);
      previous = b;
      bool ok = control ? Append("\\x", 2) && Append(&kHex[b >> 4], 1) && Append(&kHex[b & 15], 1)
                        : Append(s + i, 1);
      if (!ok) return false;
    }
    return true;
  }
  bool AppendNumber(unsigned value) {
    char digits[12];
    size_t n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    char out[12];
    for (size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return Append(out, n);
  }
};

// A directory with its trailing "/", as a signal handler can keep it.
void Prepare(char (&place)[kEmergencyPathBytes], const std::string& dir) {
  place[0] = '\0';
  if (dir.empty() || dir[0] != '/') return;
  std::string d = dir;
  if (d.back() != '/') d += '/';
  if (d.size() >= kEmergencyPathBytes) return;
  d.copy(place, d.size());
  place[d.size()] = '\0';
}

size_t OnEmergency(void* context, char* report, size_t capacity) {
  return EmergencySave(*static_cast<Editor*>(context), report, capacity);
}

// Tries the names of one place in turn: BASE.save, BASE.save.1, ...; a base
// too long for the file system gives way to the short name. True when the
// text was written; `path` then holds its name.
bool SaveInPlace(Editor& ed, const EditWindow& w, const char* dir, size_t dirLength,
                 const char* base, size_t baseLength, const char* shortBase, FixedText& path) {
  size_t count = w.textEnd;
  // A record broken by a crash still gives at most one buffer.
  if (count < 1) count = 1;
  if (count > kTextBufferSize) count = kTextBufferSize;
  // Each text in its own form: a Unix text without its end mark.
  const Byte* bytes = w.text;
  if (w.form != TextForm::Dos) {
    count = WindowToDisk(w, gDiskBytes);
    bytes = gDiskBytes;
  }
  bool useShort = base == nullptr;
  for (unsigned n = 0; n <= kMaxSaveNumber; ++n) {
    path.length = 0;
    bool fits = path.Append(dir, dirLength) &&
                (useShort ? path.Append(shortBase) : path.Append(base, baseLength)) &&
                path.Append(".save") && (n == 0 || (path.Append(".") && path.AppendNumber(n)));
    int error = fits ? ed.platform.writeNewFile(path.data, bytes, count) : ENAMETOOLONG;
    if (error == 0) return true;
    if (error == EEXIST) continue;
    if (error == ENAMETOOLONG && !useShort) {
      useShort = true;
      n = static_cast<unsigned>(-1);  // the short name starts again at .save
      continue;
    }
    return false;  // this place cannot take it: no room, no access, no directory
  }
  return false;
}

bool HasWildcardChar(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s[i] == '*' || s[i] == '?') return true;
  return false;
}

}  // namespace

void ArmEmergencySave(Editor& ed) {
  Platform& p = ed.platform;
  Prepare(ed.emergency.startDirectory, p.currentDirectory());
  Prepare(ed.emergency.homeDirectory, p.environment("HOME"));
  std::string temp = p.environment("TMPDIR");
  Prepare(ed.emergency.tempDirectory, temp.empty() || temp[0] != '/' ? std::string("/tmp") : temp);
  p.setEmergencyHandler(OnEmergency, &ed);
}

size_t EmergencySave(Editor& ed, char* report, size_t capacity) {
  FixedText out{report, capacity};
  if (capacity > 0) report[0] = '\0';
  int count = ed.win.windowCount < kMaxWindows ? ed.win.windowCount : kMaxWindows;
  for (int i = 1; i <= count; ++i) {
    const EditWindow& w = ed.win.windows[static_cast<size_t>(i - 1)];
    if (!w.changed || w.text == nullptr) continue;
    const char letter[2] = {WindowLetter(i), '\0'};
    char shortBase[8] = {'Q', 'Z', '-', letter[0], '\0'};
    // The window's own directory first, when it has a usable name.
    const char* name = w.fileName.data();
    size_t nameLength = w.fileName.size();
    size_t slash = nameLength;
    for (size_t k = 0; k < nameLength; ++k)
      if (name[k] == '/') slash = k;
    bool named = slash < nameLength && slash + 1 < nameLength && name[0] == '/' &&
                 !HasWildcardChar(name, nameLength);
    const char* base = named ? name + slash + 1 : nullptr;
    size_t baseLength = named ? nameLength - slash - 1 : 0;
    char pathBuffer[kEmergencyPathBytes + 300];
    FixedText path{pathBuffer, sizeof pathBuffer};
    bool saved = false;
    if (named) {
      saved = SaveInPlace(ed, w, name, slash + 1, base, baseLength, shortBase, path);
    } else {
      saved = ed.emergency.startDirectory[0] != '\0' &&
              SaveInPlace(ed, w, ed.emergency.startDirectory, Length(ed.emergency.startDirectory),
                          nullptr, 0, shortBase, path);
    }
    for (const char* place : {ed.emergency.homeDirectory, ed.emergency.tempDirectory}) {
      if (saved || place[0] == '\0') continue;
      saved = SaveInPlace(ed, w, place, Length(place), base, baseLength, shortBase, path);
    }
    out.Append("qz: window ");
    out.Append(letter);
    if (saved) {
      out.Append(" saved to ");
      out.AppendEscaped(path.data, path.length);
      out.Append("\n");
    } else {
      out.Append(" could not be saved\n");
    }
  }
  return out.length;
}

}  // namespace qz

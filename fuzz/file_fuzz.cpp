// Fuzz target: any file bytes through ReadFileInto, into an empty text, a
// text with room for only a few bytes, or one that is full. The bytes up to
// the first ^Z that fit are inserted at the cursor and become the block;
// the text around them stays as it was and every invariant holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/startup.h"
#include "files/load.h"
#include "fuzz_harness.h"
#include "text/text_form.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "ReadFileInto: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte says how much room the text leaves, the second where
  // the cursor stands.
  const size_t room = data[0] < 128 ? qz::kTextBufferSize - 1 : data[0] % 32;
  const uint8_t place = data[1];
  data += 2;
  size -= 2;
  qz::fuzz::TempDir dir;
  {
    std::ofstream out("IN.TXT", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qz::HeadlessPlatform platform;
  platform.setEnvironment("HOME", dir.path());
  platform.setProgramPath(dir.path() + "/qz");
  qz::Editor ed{platform};
  if (!qz::StartUp(ed)) return 0;
  // Lines of "x" with CR LF, as long as the room asks.
  qz::EditWindow& w = qz::CurrentWindow(ed);
  const size_t length = qz::kTextBufferSize - 1 - room;
  for (size_t i = 0; i < length; ++i)
    w.text[i] = (i % 40 == 38) ? 0x0D : (i % 40 == 39) ? 0x0A : 'x';
  w.textEnd = static_cast<qz::Offset>(length + 1);
  w.at(w.textEnd) = qz::kEndMark;
  // The cursor at the start of a line, so that its line and column are 1.
  const size_t line = length == 0 ? 0 : place % (length / 40 + 1);
  w.cursor = {static_cast<qz::Offset>(line * 40 + 1), static_cast<uint16_t>(line + 1), 1};
  if (w.cursor.offset > w.textEnd) w.cursor = {1, 1, 1};
  const std::string before(reinterpret_cast<const char*>(w.text), w.textEnd);
  const qz::TextPos at = w.cursor;
  // Every question or error the read raises is answered with Esc.
  for (int i = 0; i < 4; ++i) platform.pushKey("Esc");
  qz::ReadResult read;
  try {
    read = qz::ReadFileInto(ed, "IN.TXT", at);
  } catch (const qz::OutOfKeys&) {
    Fail("waited for more than an Esc");
  }
  qz::fuzz::CheckInvariants(ed, false);
  const uint8_t* t = w.text;
  const size_t front = at.offset - 1u;
  if (std::memcmp(t, before.data(), front) != 0) Fail("the text in front changed");
  if (!(w.cursor == at)) Fail("the cursor moved");
  // What the read looked at: the bytes that fitted the room.
  const size_t looked = size < room ? size : room;
  const bool unixText = looked > 0 && std::memchr(data, 0x0A, looked) != nullptr &&
                        std::memchr(data, 0x0D, looked) == nullptr &&
                        std::memchr(data, 0x1A, looked) == nullptr;
  if (unixText != (read.form != qz::TextForm::Dos)) Fail("the text's form is wrong");
  size_t kept;
  if (!unixText) {
    const void* stop = std::memchr(data, 0x1A, size);
    kept = stop == nullptr ? size : static_cast<size_t>(static_cast<const uint8_t*>(stop) - data);
    if (kept > room) kept = room;
    if (w.textEnd != before.size() + kept) Fail("wrong length inserted");
    if (std::memcmp(t + front, data, kept) != 0) Fail("the inserted bytes are not the file's");
  } else {
    // A Unix text comes in with CR LF line ends: written back as its file
    // holds it, it is the start of the file, all of it when it fitted.
    kept = w.textEnd - before.size();
    if (kept > room) Fail("more inserted than there was room for");
    for (size_t i = 0; i < kept; ++i)
      if (t[front + i] == 0x0A && (i == 0 || t[front + i - 1] != 0x0D))
        Fail("a line end of the file is not CR LF");
    std::string disk(qz::kDiskGrowth * kept + 1, '\0');
    const size_t n =
        qz::ToDisk(read.form, t + front, kept, reinterpret_cast<qz::Byte*>(disk.data()));
    if (n > size || std::memcmp(disk.data(), data, n) != 0)
      Fail("the inserted text is not the start of the file");
    if (n < size && w.textEnd < qz::kTextBufferSize - 2 && size <= room)
      Fail("a file that fitted was not read whole");
  }
  if (std::memcmp(t + front + kept, before.data() + front, before.size() - front) != 0)
    Fail("the text behind changed");
  if (w.blockMark != at.offset + kept) Fail("the block does not end behind the inserted bytes");
  return 0;
}

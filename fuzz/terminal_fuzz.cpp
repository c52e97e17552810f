// Fuzz target: any bytes through the terminal key decoder. Decoding always
// moves on, bytes split across reads give the same events as bytes read at
// once (so no key comes from half a sequence), no more keys come out than
// bytes went in, and after the Esc delay nothing is left waiting: neither a
// paste without its end nor a control string (OSC, DCS, APC) without ST.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/terminal/key_stream.h"

namespace {

using qz::DecodeStatus;
using qz::InputEvent;
using qz::KeyStream;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "decoder: %s\n", what);
  std::abort();
}

std::vector<InputEvent> Drain(KeyStream& s) {
  std::vector<InputEvent> out;
  for (; !s.empty(); s.pop()) out.push_back(s.front());
  return out;
}

bool Same(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.key == b.key && a.event == b.event && a.recognised == b.recognised &&
         a.reply == b.reply && a.text == b.text && a.bytes == b.bytes;
}

void ExpectSame(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) Fail("split input gives another number of events");
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) Fail("split input gives another event");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the terminal, the second how reads are split.
  qz::DecoderSettings settings;
  settings.erase = (data[0] & 1) ? 0x08 : 0x7F;
  settings.tenKeyFamily = (data[0] & 2) != 0;
  settings.ss3ArrowsAreCtrl = (data[0] & 4) != 0;
  const unsigned splitSeed = data[1];
  const uint8_t* input = data + 2;
  const size_t n = size - 2;

  // Every call takes at least one byte and never more than it was given;
  // after the delay nothing is partial any more.
  for (bool timedOut : {false, true}) {
    for (size_t at = 0; at < n;) {
      auto r = qz::DecodeKey(std::span<const uint8_t>(input + at, n - at), settings, timedOut);
      if (r.status == DecodeStatus::Partial) {
        if (timedOut) Fail("partial after the delay");
        if (r.length != 0) Fail("partial takes bytes");
        break;
      }
      if (r.length == 0 || r.length > n - at) Fail("no progress, or past the end");
      at += r.length;
    }
  }

  KeyStream whole(settings), split(settings);
  whole.feed(input, n);
  for (size_t at = 0, k = 0; at < n; ++k) {
    size_t chunk = 1 + (splitSeed * 31 + k * 7) % 5;
    if (chunk > n - at) chunk = n - at;
    split.feed(input + at, chunk);
    at += chunk;
  }
  std::vector<InputEvent> a = Drain(whole), b = Drain(split);
  ExpectSame(a, b);
  whole.timeOut();
  split.timeOut();
  std::vector<InputEvent> a2 = Drain(whole), b2 = Drain(split);
  ExpectSame(a2, b2);
  a.insert(a.end(), a2.begin(), a2.end());

  size_t keys = 0, pasted = 0;
  for (const InputEvent& e : a) {
    if (e.kind == InputEvent::Kind::Key) ++keys;
    pasted += e.text.size();
  }
  if (keys + pasted > n) Fail("more keys than bytes");
  // Nothing waits after the delay, not even a paste whose end never came
  // or the rest of an over-long control string.
  if (whole.unfinished() || whole.inPaste()) Fail("stuck after the delay");
  return 0;
}

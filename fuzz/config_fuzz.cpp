// Fuzz target: any bytes as QZ.CFG through LoadConfig, then a short run of
// the editor with whatever settings and macros came out of it.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "core/startup.h"
#include "fuzz_harness.h"
#include "platform/headless/key_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::fuzz::TempDir dir;
  {
    std::ofstream out("QZ.CFG", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qz::HeadlessPlatform platform;
  platform.setEnvironment("HOME", dir.path());
  platform.setProgramPath(dir.path() + "/qz");
  qz::Editor ed{platform};
  if (!qz::StartUp(ed)) return 0;
  // Play every macro the file holds, typing into the text and answering
  // what they ask with Esc.
  for (const char* k : {"Alt+1", "Alt+2", "Alt+3", "Alt+0", "Enter", "Esc", "Esc", "Esc"})
    platform.pushKey(k);
  platform.pushText("a");
  try {
    qz::MainLoop(ed, [](qz::Editor& e) { qz::fuzz::CheckInvariants(e, false); });
  } catch (const qz::OutOfKeys&) {
  }
  qz::fuzz::CheckInvariants(ed, false);
  return 0;
}

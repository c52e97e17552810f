// Names of the keys as the BIOS reports them ("F5", "Alt+D", "Ctrl+Right"),
// used by tests to queue keys and by diagnostics to show them.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/platform.h"

namespace qz {

// The BIOS pair of a named key, or nothing for an unknown name.
std::optional<BiosKey> KeyForName(const std::string& name);
// The name of a BIOS pair: its table name, else the character itself for a
// plain character, else "(cc,ss)" in hexadecimal.
std::string NameForKey(BiosKey key);
// Every named key, for tests that walk the table.
std::span<const std::string> KeyNames();

}  // namespace qz

// File names: expansion to a full path, the wildcard test and the test for
// an existing file.
#pragma once

#include <string>

#include "platform/platform.h"

namespace qz {

struct Editor;

// The full path of a name: the current directory in front of a relative
// name, "~/" for the home directory, "." and ".." resolved, repeated "/"
// collapsed. Case is kept. Empty when the result would exceed 255
// characters (a cut path would name another file).
std::string ExpandPath(Editor& ed, const std::string& name);
// The name with a leading "~/" made the home directory; otherwise as given.
std::string WithHomeDirectory(Editor& ed, const std::string& name);
// The name holds "*" or "?".
bool HasWildcard(const std::string& name);
// Some entry that is not a directory has this name, hidden ones included.
bool FileExists(Editor& ed, const std::string& name);

}  // namespace qz

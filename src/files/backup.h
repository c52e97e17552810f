// The name of a file's backup: its extension replaced by BAK, beside it in
// its own directory.
#pragma once

#include <string>

namespace qz {

// The part of the last path component from its first "." (one that does not
// start the name) becomes ".BAK"; a name without one gets ".BAK" appended.
// Empty when that is the file's own name (NOTES.BAK): no backup then.
std::string BackupName(const std::string& path);

}  // namespace qz

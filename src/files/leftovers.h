// Texts left beside a file by an earlier run that ended at once: a NAME.save
// newer than the file, or the NAME.qz-restore of an overwrite that was cut
// short. They are pointed out when the file is loaded, never used unasked.
#pragma once

#include <string>

#include "platform/platform.h"

namespace qz {

struct Editor;

// Says on the message line which text waits beside the file `path` as it
// was found (`info`); nothing when none does.
void PointOutLeftovers(Editor& ed, const std::string& path, const FileInfo& info);

}  // namespace qz

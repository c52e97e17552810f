// The directory is searched for NAME.save and NAME.save.N; the newest one
// that is newer than the file is named, with its time.
#include "files/leftovers.h"

#include <cstdio>

#include "console/prompts.h"
#include "core/editor.h"
#include "files/paths.h"

namespace qz {

namespace {

constexpr size_t kMessageRoom = 80;

bool Newer(const FileInfo& a, const FileInfo& b) {
  return a.modifiedSeconds != b.modifiedSeconds ? a.modifiedSeconds > b.modifiedSeconds
                                                : a.modifiedNanoseconds > b.modifiedNanoseconds;
}

// NAME.save itself, or NAME.save. and digits.
bool IsSaveName(const std::string& entry, const std::string& base) {
  const std::string save = base + ".save";
  if (entry.compare(0, save.size(), save) != 0) return false;
  if (entry.size() == save.size()) return true;
  if (entry.size() < save.size() + 2 || entry[save.size()] != '.') return false;
  return entry.find_first_not_of("0123456789", save.size() + 1) == std::string::npos;
}

// `name` and the rest of the message, the name cut at its front when both
// do not fit on the line.
std::string Notice(const std::string& name, const std::string& rest) {
  if (name.size() + rest.size() <= kMessageRoom) return name + rest;
  size_t keep = kMessageRoom > rest.size() + 3 ? kMessageRoom - rest.size() - 3 : 0;
  return "..." + name.substr(name.size() - keep) + rest;
}

}  // namespace

void PointOutLeftovers(Editor& ed, const std::string& path, const FileInfo& info) {
  Platform& p = ed.platform;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || HasWildcard(path)) return;
  const std::string dir = path.substr(0, slash + 1);
  const std::string base = path.substr(slash + 1);
  if (base.empty()) return;
  // An overwrite in place that never finished: the file may be torn.
  // It lies beside the file itself, where a link leads.
  if (p.fileInfo(p.resolveLinks(path) + ".qz-restore").kind == FileKind::Regular) {
    ShowMessage(
        ed, Notice(base + ".qz-restore", " holds the text from before a save that was cut short"));
    return;
  }
  std::string newest;
  FileInfo newestInfo;
  DirEntry entry;
  for (bool more = p.findFirst(path + ".save*", kSearchAnyFile, entry); more;
       more = p.findNext(entry)) {
    if (!IsSaveName(entry.name, base)) continue;
    FileInfo saved = p.fileInfo(dir + entry.name);
    if (saved.kind != FileKind::Regular) continue;
    // A file that is missing is older than any text saved for it.
    if (info.kind == FileKind::Regular && !Newer(saved, info)) continue;
    if (!newest.empty() && !Newer(saved, newestInfo)) continue;
    newest = entry.name;
    newestInfo = saved;
  }
  p.takeIoResult();  // a search that finds nothing is no error here
  if (newest.empty()) return;
  TimeOfDay t = p.localTimeOf(newestInfo.modifiedSeconds);
  char rest[64];
  std::snprintf(rest, sizeof rest, " holds changes from %02u:%02u; F3 loads it",
                static_cast<unsigned>(t.hour), static_cast<unsigned>(t.minute));
  ShowMessage(ed, Notice(newest, rest));
}

}  // namespace qz

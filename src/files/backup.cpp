#include "files/backup.h"

namespace qz {

std::string BackupName(const std::string& path) {
  // Only the file's own name counts, so that a dot in a directory's name
  // never moves the backup into another directory.
  size_t start = path.rfind('/');
  start = start == std::string::npos ? 0 : start + 1;
  if (start == path.size()) return std::string();  // no file name at all
  // A leading dot marks a hidden name, not an extension.
  size_t dot = path.find('.', start + 1);
  std::string backup = (dot == std::string::npos ? path : path.substr(0, dot)) + ".BAK";
  return backup == path ? std::string() : backup;
}

}  // namespace qz

// Backup names: the extension of the file's own name becomes BAK, the
// backup stays in the file's directory, and a file never backs up onto
// itself.
#include "files/backup.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

struct BackupCase {
  const char* path;
  const char* backup;
};

class BackupNameTest : public ::testing::TestWithParam<BackupCase> {};

TEST_P(BackupNameTest, FormsTheNameBesideTheFile) {
  EXPECT_EQ(BackupName(GetParam().path), GetParam().backup) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Names, BackupNameTest,
    ::testing::Values(BackupCase{"/work/LETTER.TXT", "/work/LETTER.BAK"},
                      BackupCase{"/work/README", "/work/README.BAK"},
                      BackupCase{"/work/DATA.OLD.TXT", "/work/DATA.BAK"},
                      // A dot in a directory's name never moves the backup.
                      BackupCase{"/work/MY.DIR/FILE.TXT", "/work/MY.DIR/FILE.BAK"},
                      BackupCase{"/work/MY.DIR/README", "/work/MY.DIR/README.BAK"},
                      // A hidden name's leading dot is no extension.
                      BackupCase{"/home/u/.profile", "/home/u/.profile.BAK"},
                      BackupCase{"/home/u/.notes.txt", "/home/u/.notes.BAK"},
                      BackupCase{"/work/a.", "/work/a.BAK"}, BackupCase{"notes.txt", "notes.BAK"},
                      // Its own backup name: no backup.
                      BackupCase{"/work/NOTES.BAK", ""},
                      // Names are case-sensitive: notes.bak and notes.BAK differ.
                      BackupCase{"/work/notes.bak", "/work/notes.BAK"}, BackupCase{"/work/", ""}));

}  // namespace
}  // namespace qz

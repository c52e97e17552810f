// A file's name as the status line, the questions and the messages show
// it: a name under the home directory as "~/...", in the screen's glyphs.
#pragma once

#include <string>
#include <string_view>

namespace qz {

struct Editor;

// `path` with $HOME at its front written "~" (only a whole directory
// name: /home/ann2 is not under /home/ann).
std::string HomeAsTilde(std::string_view path, std::string_view home);

// The same with the editor's $HOME, through NameOnScreen.
std::string ShownName(Editor& ed, std::string_view path);

}  // namespace qz

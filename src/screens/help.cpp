// The pages are drawn over a saved screen, one key for each page.
#include "screens/help.h"

#include "console/boxes.h"
#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "screens/help_pages.h"

namespace qz {

void ShowHelp(Editor& ed) {
  PopUp screen(ed, PopUpCursor::kHidden, ScreenRect{1, 1, kScreenColumns, kScreenRows});
  if (!screen.shown()) {
    Beep(ed);
    return;
  }
  // Esc on any page closes the help at once.
  for (int page = 1; page <= kHelpPages; ++page) {
    ClearArea(ed, 1, 1, kScreenColumns, kScreenRows - 1);
    for (const std::string& line : HelpPage(page)) WriteText(ed, line + "\r\n");
    if (!PressAnyKey(ed)) break;
  }
}

}  // namespace qz

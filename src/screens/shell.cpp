// The editor gives up the terminal for the shell and draws its own screen
// again afterwards.
#include "screens/shell.h"

#include <string>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "core/editor.h"

namespace qz {

Outcome DosShell(Editor& ed, KeyCode) {
  Platform& p = ed.platform;
  // The user's own screen comes back first, so that the cleared screen and
  // the notice below appear there.
  p.releaseConsole();
  // The shell gets the colours and the cursor the editor started with.
  ed.console.textAttr = ed.console.startTextAttr;
  SetCursorType(ed, ed.console.startCursorType);
  ClearScreen(ed);
  // The command processor's output starts on row 2.
  p.writeConsoleText("Type EXIT to return to QZ ...\r\n");
  // The platform keeps the editor's own signal handling out of the
  // shell's way while it runs. Without a name there is nothing to run.
  std::string program = p.environment("COMSPEC");
  ed.lastExecResult = program.empty() ? dos::kFileNotFound : p.execute(program);
  p.reclaimConsole();
  if (ed.lastExecResult != 0) ReportError(ed, Error::ExecFailed);
  // The next refresh draws the whole editor screen again.
  ed.console.textAttr = SchemeAttr(ed, kNormalText);
  SetCursorType(ed, ed.config.settings.cursorType);
  return Outcome::kDone;
}

}  // namespace qz

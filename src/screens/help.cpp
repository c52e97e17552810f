// The three help pages, shown over the whole screen.
#include "screens/help.h"

namespace qz {

// PLACEHOLDER: replaced by the help pages.
void ShowHelp(Editor&) {}

}  // namespace qz

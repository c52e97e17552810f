// The schemes as a table of four attribute bytes each.
#include "console/colours.h"

#include "core/editor.h"

namespace qz {

namespace {

constexpr ColourScheme kSchemes[8] = {
    {0x07, 0x70, 0x0F, 0x70}, {0x07, 0x70, 0x70, 0x70}, {0x17, 0x3F, 0x71, 0x5F},
    {0x17, 0x5F, 0x7E, 0x3F}, {0x70, 0x17, 0x4F, 0x07}, {0x07, 0x70, 0x74, 0x47},
    {0x02, 0x70, 0x7F, 0x20}, {0x03, 0x17, 0x74, 0x30},
};

}  // namespace

const ColourScheme& ColourSchemeNumber(int scheme) {
  if (scheme < 1 || scheme > 8) scheme = 1;
  return kSchemes[scheme - 1];
}

Byte SchemeAttr(const Editor& ed, SchemeByte which) {
  return ColourSchemeNumber(ed.config.settings.colourScheme)[which];
}

}  // namespace qz

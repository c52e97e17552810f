// One table of names and BIOS pairs, built from the keyboard layout and
// searched both ways.
#include "platform/headless/key_names.h"

#include <cstdio>
#include <vector>

#include "platform/pc_keys.h"

namespace qz {

namespace {

// Turns key names into BIOS pairs and back by walking one list from the front, so the first match
// wins either way and a second entry with the same pair would never be shown by name. BuildTable
// makes the list on first use; the lookups and KeyNames then share it through Table.
struct NamedKey {
  std::string name;
  BiosKey key;
};

BiosKey Scan(uint8_t scan) {
  return {0x00, scan};
}

std::vector<NamedKey> BuildTable() {
  using namespace pc;
  std::vector<NamedKey> t = {
      {"Esc", {kEscChar, kEscScan}},
      {"Backspace", {kBackspaceChar, kBackspaceScan}},
      {"Tab", {kTabChar, kTabScan}},
      {"Shift+Tab", Scan(kTabScan)},
      {"Alt+Backspace", Scan(kBackspaceScan)},
      {"Shift+Alt+Backspace", Scan(kShiftAltBackspaceScan)},
      {"Ctrl+Alt+Y", Scan(kCtrlAltYScan)},
      {"Enter", {kEnterChar, kEnterScan}},
      {"Ctrl+Enter", {kCtrlEnterChar, kEnterScan}},
      {"Home", Scan(kHomeScan)},
      {"Up", Scan(kUpScan)},
      {"PgUp", Scan(kPgUpScan)},
      {"Left", Scan(kLeftScan)},
      {"Right", Scan(kRightScan)},
      {"End", Scan(kEndScan)},
      {"Down", Scan(kDownScan)},
      {"PgDn", Scan(kPgDnScan)},
      {"Ins", Scan(kInsScan)},
      {"Del", Scan(kDelScan)},
      {"Ctrl+Left", Scan(kCtrlLeftScan)},
      {"Ctrl+Right", Scan(kCtrlRightScan)},
      {"Ctrl+End", Scan(kCtrlEndScan)},
      {"Ctrl+PgDn", Scan(kCtrlPgDnScan)},
      {"Ctrl+Home", Scan(kCtrlHomeScan)},
      {"Ctrl+PgUp", Scan(kCtrlPgUpScan)},
  };
  // Ctrl+[ has the character of Esc, 1B, but scan code 1A instead of 01, so the two stay apart.
  for (const CtrlKey& k : kCtrlKeys)
    t.push_back({std::string("Ctrl+") + k.plain, {k.character, k.scan}});
  t.push_back({"Alt+-", Scan(kAltMinusScan)});
  t.push_back({"Alt+=", Scan(kAltEqualsScan)});
  t.push_back({"Paste", kPasteKey});
  t.push_back({"Character", kCharacterKey});
  for (int i = 0; i < kFunctionKeys; ++i) {
    std::string n = std::to_string(i + 1);
    uint8_t k = static_cast<uint8_t>(i);
    t.push_back({"F" + n, Scan(static_cast<uint8_t>(kF1Scan + k))});
    t.push_back({"Shift+F" + n, Scan(static_cast<uint8_t>(kShiftF1Scan + k))});
    t.push_back({"Ctrl+F" + n, Scan(static_cast<uint8_t>(kCtrlF1Scan + k))});
    t.push_back({"Alt+F" + n, Scan(static_cast<uint8_t>(kAltF1Scan + k))});
    // The last pass, i = 9, names Alt+0 with 78 + 9 = 81 hexadecimal, since 0 stands after 9 on
    // the top row.
    t.push_back({"Alt+" + std::to_string((i + 1) % 10), Scan(static_cast<uint8_t>(kAlt1Scan + k))});
  }
  for (int i = 0; i < 26; ++i) {
    std::string letter(1, static_cast<char>('A' + i));
    // Letters have no run of scan codes, so each is looked up: Alt+D is (00,20) and Ctrl+D
    // (04,20).
    t.push_back({"Alt+" + letter, Scan(kLetterScan[i])});
    t.push_back({"Ctrl+" + letter, {static_cast<uint8_t>(i + 1), kLetterScan[i]}});
  }
  return t;
}

const std::vector<NamedKey>& Table() {
  static const std::vector<NamedKey> table = BuildTable();
  return table;
}

}  // namespace

std::optional<BiosKey> KeyForName(const std::string& name) {
  // Names must match exactly, case included: "f5" finds nothing.
  for (const auto& k : Table())
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::string NameForKey(BiosKey key) {
  for (const auto& k : Table())
    if (k.key == key) return k.name;
  // The scan code is dropped here, so (41,00) and (41,1E) both read A, and KeyForName does not
  // take that name back.
  if (key.character >= 0x20 && key.character < 0x7F) return std::string(1, key.character);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "(%02X,%02X)", key.character, key.scan);
  return buffer;
}

std::span<const std::string> KeyNames() {
  // Kept for the whole run, because the span returned only points at these strings.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& k : Table()) n.push_back(k.name);
    return n;
  }();
  return names;
}

}  // namespace qz

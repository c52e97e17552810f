// Names of the keys as the BIOS reports them ("F5", "Alt+D", "Ctrl+Right"),
// used by tests to queue keys and by diagnostics to show them.
#include "platform/headless/key_names.h"

#include <cstdio>
#include <vector>

namespace qz {

namespace {

struct NamedKey {
  std::string name;
  BiosKey key;
};

// Scan codes of the letter keys, A to Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

std::vector<NamedKey> BuildTable() {
  std::vector<NamedKey> t = {
      {"Esc", {0x1B, 0x01}},       {"Backspace", {0x08, 0x0E}}, {"Tab", {0x09, 0x0F}},
      {"Shift+Tab", {0x00, 0x0F}}, {"Enter", {0x0D, 0x1C}},     {"Ctrl+Enter", {0x0A, 0x1C}},
      {"Home", {0x00, 0x47}},      {"Up", {0x00, 0x48}},        {"PgUp", {0x00, 0x49}},
      {"Left", {0x00, 0x4B}},      {"Right", {0x00, 0x4D}},     {"End", {0x00, 0x4F}},
      {"Down", {0x00, 0x50}},      {"PgDn", {0x00, 0x51}},      {"Ins", {0x00, 0x52}},
      {"Del", {0x00, 0x53}},       {"Ctrl+Left", {0x00, 0x73}}, {"Ctrl+Right", {0x00, 0x74}},
      {"Ctrl+End", {0x00, 0x75}},  {"Ctrl+PgDn", {0x00, 0x76}}, {"Ctrl+Home", {0x00, 0x77}},
      {"Ctrl+PgUp", {0x00, 0x84}}, {"Ctrl+2", {0x00, 0x03}},    {"Ctrl+[", {0x1B, 0x1A}},
      {"Ctrl+\\", {0x1C, 0x2B}},   {"Ctrl+]", {0x1D, 0x1B}},    {"Ctrl+6", {0x1E, 0x07}},
      {"Ctrl+-", {0x1F, 0x0C}},    {"Alt+-", {0x00, 0x82}},     {"Alt+=", {0x00, 0x83}},
      {"Paste", kPasteKey},
  };
  for (int i = 0; i < 10; ++i) {
    std::string n = std::to_string(i + 1);
    uint8_t k = static_cast<uint8_t>(i);
    t.push_back({"F" + n, {0x00, static_cast<uint8_t>(0x3B + k)}});
    t.push_back({"Shift+F" + n, {0x00, static_cast<uint8_t>(0x54 + k)}});
    t.push_back({"Ctrl+F" + n, {0x00, static_cast<uint8_t>(0x5E + k)}});
    t.push_back({"Alt+F" + n, {0x00, static_cast<uint8_t>(0x68 + k)}});
    t.push_back({"Alt+" + std::to_string((i + 1) % 10), {0x00, static_cast<uint8_t>(0x78 + k)}});
  }
  for (int i = 0; i < 26; ++i) {
    std::string letter(1, static_cast<char>('A' + i));
    t.push_back({"Alt+" + letter, {0x00, kLetterScan[i]}});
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
  for (const auto& k : Table())
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::string NameForKey(BiosKey key) {
  for (const auto& k : Table())
    if (k.key == key) return k.name;
  if (key.character >= 0x20 && key.character < 0x7F) return std::string(1, key.character);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "(%02X,%02X)", key.character, key.scan);
  return buffer;
}

const std::string* KeyNames(size_t& count) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& k : Table()) n.push_back(k.name);
    return n;
  }();
  count = names.size();
  return names.data();
}

}  // namespace qz

// qz.conf is read once at start; a line it cannot read changes nothing and
// is reported when the editor ends.
#include "files/user_conf.h"

#include <string_view>

#include "core/editor.h"

namespace qz {

namespace {

constexpr const char* kUserConfFile = "qz.conf";
// A file larger than this is no settings file; only its start is read.
constexpr size_t kMaxUserConfBytes = 16384;
constexpr int kMaxEscDelay = 10000;

// A name missing from this table is reported as unknown by ParseUserConf. A null variable means
// that only the file can set it.
struct Known {
  const char* name;
  const char* variable;  // the environment variable that wins, or nullptr
};

constexpr Known kKnown[] = {
    {"text", "QZ_TEXT"},
    {"tab", nullptr},
    {"escdelay", "QZ_ESCDELAY"},
    {"printer", "QZ_PRINTER"},
};

const Known* Find(std::string_view name) {
  for (const Known& k : kKnown)
    if (name == k.name) return &k;
  return nullptr;
}

// The result is a view into the caller's characters, so it must not outlive them. Stripping "\r"
// lets a file with CR LF line ends read the same.
std::string_view Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Five digits at most, so the std::stoi in CheckValue cannot overflow: 99999 still converts and is
// then refused as too large.
bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 5 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Empty when the value suits the setting, else why not.
std::string CheckValue(std::string_view name, std::string_view value) {
  if (value.empty()) return "no value";
  if (name == "text" && value != "dos" && value != "unix") return "text is dos or unix";
  if (name == "tab" && value != "blanks" && value != "tab") return "tab is blanks or tab";
  if (name == "escdelay" && (!AllDigits(value) || std::stoi(std::string(value)) > kMaxEscDelay))
    return "escdelay is 0 to 10000 (milliseconds)";
  // A printer value gets here with any text that is not empty.
  return {};
}

}  // namespace

// Blank lines and comments count in `number`, so a report gives the line as an editor shows it. A
// bad line leaves an earlier good value of the same setting in place.
UserConf ParseUserConf(const std::string& text, const std::string& fileName) {
  UserConf conf;
  size_t at = 0;
  for (int number = 1; at < text.size(); ++number) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line = Trim(std::string_view(text).substr(at, end - at));
    // After a last line without a line feed this lies past the text's end, which stops the loop.
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    std::string why;
    size_t equals = line.find('=');
    std::string_view name = Trim(line.substr(0, equals));
    // Only the first "=" divides the line: "printer = |lp -o a=b" keeps "|lp -o a=b" as its value.
    std::string_view value = equals == std::string_view::npos ? "" : Trim(line.substr(equals + 1));
    if (equals == std::string_view::npos) {
      why = "not \"name = value\"";
    } else if (Find(name) == nullptr) {
      why = "unknown setting \"" + std::string(name) + "\"";
    } else {
      why = CheckValue(name, value);
    }
    if (why.empty()) {
      // When a setting is given twice, the later good line wins.
      conf.values[std::string(name)] = std::string(value);
    } else {
      conf.problems.push_back(fileName + ", line " + std::to_string(number) + ": " + why +
                              "; the line was ignored");
    }
  }
  return conf;
}

std::string UserConfName(Editor& ed) {
  std::string base = ed.platform.environment("XDG_CONFIG_HOME");
  if (base.empty() || base[0] != '/') {
    std::string home = ed.platform.environment("HOME");
    if (home.empty()) return std::string();
    base = home + "/.config";
  }
  return base + "/qz/" + kUserConfFile;
}

// Starts from an empty UserConf, so nothing of an earlier load remains. The values must be stored
// before the UserSetting calls below, which look them up. The Esc delay converts without a check
// here because ParseUserConf keeps only digits up to kMaxEscDelay.
void LoadUserConf(Editor& ed) {
  Platform& p = ed.platform;
  ed.user.userConf = UserConf{};
  ed.user.userConfName.clear();
  std::string name = UserConfName(ed);
  // A missing file is no fault: the defaults hold.
  FileHandle f =
      name.empty() || p.fileInfo(name).kind != FileKind::Regular ? kNoFile : p.openConfig(name);
  if (f != kNoFile) {
    // The buffer is made at the capped file size, then cut to what was really read, so no padding
    // zeros reach the parser after a short read.
    std::string text(std::min<size_t>(p.fileSize(f), kMaxUserConfBytes), '\0');
    text.resize(p.readFile(f, reinterpret_cast<uint8_t*>(text.data()), text.size()));
    p.closeFile(f);
    ed.user.userConfName = name;
    ed.user.userConf = ParseUserConf(text, name);
  }
  p.takeIoResult();
  // Anything but "unix" gives DOS texts, including a QZ_TEXT value, which CheckValue never sees.
  ed.win.newTextForm = UserSetting(ed, "text") == "unix" ? TextForm::Unix : TextForm::Dos;
  ed.user.tabTypesTab = UserSetting(ed, "tab") == "tab";
  // The platform reads the environment itself; only the file's values are
  // handed to it.
  if (p.environment("QZ_ESCDELAY").empty() && ed.user.userConf.values.contains("escdelay"))
    p.setEscapeDelay(std::stoi(ed.user.userConf.values["escdelay"]));
  if (p.environment("QZ_PRINTER").empty() && ed.user.userConf.values.contains("printer"))
    p.setPrinter(ed.user.userConf.values["printer"]);
}

std::string UserSetting(Editor& ed, const std::string& name) {
  const Known* k = Find(name);
  if (k != nullptr && k->variable != nullptr) {
    // An empty variable counts as unset and falls through to the file's value.
    std::string value = ed.platform.environment(k->variable);
    // QZ_TEXT was always taken in any case.
    if (name == "text")
      for (char& c : value) c = static_cast<char>(c | 0x20);
    if (!value.empty()) return value;
  }
  // A lookup with find adds no empty entry to the map, which the contains tests in LoadUserConf
  // would take for a setting.
  auto it = ed.user.userConf.values.find(name);
  return it == ed.user.userConf.values.end() ? std::string() : it->second;
}

}  // namespace qz

// The key decoder against the byte strings real terminals send: every one
// also split at every point, as a slow link delivers it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/headless/key_names.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_stream.h"

namespace qz::test {
namespace {

using namespace std::string_view_literals;

// Names the terminal settings a table row is decoded under, where the same bytes can mean
// different keys. Any and TwelveKey both end up with the xterm settings in SettingsFor, so
// TwelveKey in a row only marks that its result depends on that numbering.
enum Family { Any, TenKey, TwelveKey, Putty, Kitty, Urxvt };

// Builds the decoder's settings from a TERM name and the erase character. The erase character is
// 0x7F for all families, so in the tables 0x7F is Backspace and 0x08 stays Ctrl+H.
DecoderSettings SettingsFor(Family f) {
  switch (f) {
    case TenKey:
      return DecoderSettingsFor("linux", 0x7F);
    case Putty:
      return DecoderSettingsFor("putty-256color", 0x7F);
    case Kitty: {
      DecoderSettings s = DecoderSettingsFor("xterm-kitty", 0x7F);
      // Set by hand, so the Kitty rows hold whatever the lookup by name gave. The setting changes
      // keys: ESC [ P is F1 in the Kitty row of FunctionKeys, but Del under the xterm settings in
      // KeypadTransmit.
      s.kittyKeys = true;
      return s;
    }
    case Urxvt:
      return DecoderSettingsFor("rxvt-unicode-256color", 0x7F);
    default:
      return DecoderSettingsFor("xterm-256color", 0x7F);
  }
}

// Every event that a byte string gives, fed in the pieces given; at the end
// the Esc delay runs out.
std::vector<InputEvent> Feed(const DecoderSettings& s,
                             std::initializer_list<std::string_view> parts) {
  // One stream takes all the parts, since the bytes of an unfinished sequence must carry over from
  // one part to the next. It is new at each call, so no half-read sequence from one case can reach
  // another.
  KeyStream stream(s);
  std::vector<InputEvent> out;
  // The stream queues its events, and one part can give several or none, so this empties the queue
  // in order. Each event is stored before pop() removes it.
  auto drain = [&] {
    for (; !stream.empty(); stream.pop()) out.push_back(stream.front());
  };
  for (std::string_view p : parts) {
    // The length goes with the pointer because a part may hold a NUL byte, as the Ctrl+2 row does,
    // or be empty, as the first part is when the split is at 0.
    stream.feed(reinterpret_cast<const uint8_t*>(p.data()), p.size());
    drain();
  }
  // The delay runs out once, after the last part, and not between parts: a gap between two parts
  // then counts as a slow link and the sequence goes on. Without this call bytes that are still
  // waiting for more, such as a final lone ESC, would give no event.
  stream.timeOut();
  drain();
  return out;
}

// Flattens events to strings in their order, so that a test can compare a whole run of input with
// one list. Events that are no key get a fixed word, which lets the tables expect "refused" or
// "reply" in the same column as a key name.
std::vector<std::string> KeysOf(const std::vector<InputEvent>& events) {
  std::vector<std::string> names;
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::Key:
        names.push_back(NameForKey(e.key));
        break;
      case InputEvent::Kind::Refused:
        names.push_back("refused");
        break;
      case InputEvent::Kind::Reply:
        names.push_back("reply");
        break;
      case InputEvent::Kind::Paste:
        names.push_back("paste:" + e.text);
        break;
      // A dropped sequence adds no name, so a row with an empty key passes whether the decoder
      // reports a Dropped event or no event at all.
      case InputEvent::Kind::Dropped:
        break;
    }
  }
  return names;
}

// One table row. The bytes are only a view, which holds because the rows are made from string
// literals. A view made from a plain literal stops at the first NUL, so a row with a zero byte
// needs the sv suffix.
struct SequenceCase {
  std::string_view bytes;
  const char* key;  // the key name, "" for a key that yields nothing
  Family family = Any;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row with it, so the raw
// escape bytes never reach the terminal that shows the test's output. ESC O P prints as "\x1bOP",
// and an empty key as (nothing).
std::ostream& operator<<(std::ostream& os, const SequenceCase& c) {
  os << '"';
  // The bytes must be read as unsigned. Where char is signed, 0xC3 would be negative and would
  // print as ffffffc3 instead of c3, cut short by the buffer.
  for (unsigned char ch : c.bytes) {
    if (ch < 0x20 || ch >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", ch);
      os << hex;
    } else {
      os << ch;
    }
  }
  return os << "\" -> " << (*c.key ? c.key : "(nothing)");
}

class SequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// Runs for each row of every table instantiated on SequenceTest. The row must give its key, and
// nothing else, however its bytes are cut in two, and must leave the stream ready for the next
// key.
TEST_P(SequenceTest, GivesItsKeyWholeAndSplitAtEveryPoint) {
  const SequenceCase& c = GetParam();
  DecoderSettings s = SettingsFor(c.family);
  std::vector<std::string> expected;
  // An empty key leaves the list empty, so the row then demands that no name at all comes out, not
  // that an empty name does.
  if (*c.key) expected.push_back(c.key);
  // Split 0 feeds an empty part and then the whole sequence, so it is the unsplit case. ESC O P is
  // thus fed as "" and ESC O P, as ESC and O P, and as ESC O and P. A one-byte row has only split
  // 0.
  for (size_t split = 0; split < c.bytes.size(); ++split) {
    auto events = Feed(s, {c.bytes.substr(0, split), c.bytes.substr(split)});
    EXPECT_EQ(KeysOf(events), expected) << "split after " << split << " bytes";
  }
  // Nothing of the sequence is left over to turn into stray keys.
  std::string followed(c.bytes);
  // The z must come out as a key of its own. A decoder that stopped too early would give extra
  // keys before it, and one that read too far would swallow it: ESC [ M takes exactly three bytes
  // more, so z, the fourth, has to survive. Rows that give nothing expect just z.
  followed += "z";
  expected.push_back("z");
  EXPECT_EQ(KeysOf(Feed(s, {followed})), expected);
}

// The second parameter is xterm's modifier number, 1 plus Shift 1, Alt 2 and Ctrl 4: 2 is Shift, 3
// Alt, 5 Ctrl. 6 is Ctrl with Shift, and Ctrl wins, so ESC [ 1;6P is Ctrl+F1. The unmodified
// numbers from 23 up depend on the family: ESC [ 25~ is Shift+F3 for TenKey but Shift+F1 for
// TwelveKey, where 23 and 24 give nothing.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, SequenceTest,
    ::testing::Values(
        SequenceCase{"\x1bOP", "F1"}, SequenceCase{"\x1b[11~", "F1"}, SequenceCase{"\x1b[[A", "F1"},
        SequenceCase{"\x1b[P", "F1", Kitty}, SequenceCase{"\x1bOQ", "F2"},
        SequenceCase{"\x1b[12~", "F2"}, SequenceCase{"\x1b[[B", "F2"}, SequenceCase{"\x1bOR", "F3"},
        SequenceCase{"\x1b[13~", "F3"}, SequenceCase{"\x1b[[C", "F3"}, SequenceCase{"\x1bOS", "F4"},
        SequenceCase{"\x1b[14~", "F4"}, SequenceCase{"\x1b[[D", "F4"},
        SequenceCase{"\x1b[15~", "F5"}, SequenceCase{"\x1b[[E", "F5"},
        SequenceCase{"\x1b[17~", "F6"}, SequenceCase{"\x1b[18~", "F7"},
        SequenceCase{"\x1b[19~", "F8"}, SequenceCase{"\x1b[20~", "F9"},
        SequenceCase{"\x1b[21~", "F10"}, SequenceCase{"\x1b[1;2P", "Shift+F1"},
        SequenceCase{"\x1bO2P", "Shift+F1"}, SequenceCase{"\x1bO1;2P", "Shift+F1"},
        SequenceCase{"\x1b[23~", "Shift+F1", TenKey},
        SequenceCase{"\x1b[25~", "Shift+F1", TwelveKey}, SequenceCase{"\x1b[1;2Q", "Shift+F2"},
        SequenceCase{"\x1b[24~", "Shift+F2", TenKey}, SequenceCase{"\x1b[1;2R", "Shift+F3"},
        SequenceCase{"\x1b[25~", "Shift+F3", TenKey}, SequenceCase{"\x1b[1;2S", "Shift+F4"},
        SequenceCase{"\x1b[26~", "Shift+F4", TenKey}, SequenceCase{"\x1b[15;2~", "Shift+F5"},
        SequenceCase{"\x1b[28~", "Shift+F5", TenKey}, SequenceCase{"\x1b[17;2~", "Shift+F6"},
        SequenceCase{"\x1b[29~", "Shift+F6", TenKey}, SequenceCase{"\x1b[18;2~", "Shift+F7"},
        SequenceCase{"\x1b[31~", "Shift+F7", TenKey}, SequenceCase{"\x1b[19;2~", "Shift+F8"},
        SequenceCase{"\x1b[32~", "Shift+F8", TenKey}, SequenceCase{"\x1b[20;2~", "Shift+F9"},
        SequenceCase{"\x1b[33~", "Shift+F9", TenKey}, SequenceCase{"\x1b[21;2~", "Shift+F10"},
        SequenceCase{"\x1b[34~", "Shift+F10", TenKey}, SequenceCase{"\x1b[1;5P", "Ctrl+F1"},
        SequenceCase{"\x1b[11^", "Ctrl+F1"}, SequenceCase{"\x1b[21;5~", "Ctrl+F10"},
        SequenceCase{"\x1b[1;3P", "Alt+F1"}, SequenceCase{"\x1b\x1bOP", "Alt+F1"},
        SequenceCase{"\x1b[21;3~", "Alt+F10"}, SequenceCase{"\x1b[1;6P", "Ctrl+F1"},
        SequenceCase{"\x1b[Q", "F2"}, SequenceCase{"\x1b[R", "F3"}, SequenceCase{"\x1b[S", "F4"},
        SequenceCase{"\x1b[15;5~", "Ctrl+F5"}, SequenceCase{"\x1b[1;5S", "Ctrl+F4"},
        SequenceCase{"\x1b[15^", "Ctrl+F5"}, SequenceCase{"\x1b[15;3~", "Alt+F5"},
        SequenceCase{"\x1b\x1b[15~", "Alt+F5"}, SequenceCase{"\x1b[1;3S", "Alt+F4"},
        SequenceCase{"\x1b[23~", "", TwelveKey}, SequenceCase{"\x1b[24~", "", TwelveKey},
        SequenceCase{"\x1b[23;2~", "", TwelveKey}));

// Shift is dropped on these keys: ESC [ 1;2A is plain Up and ESC [ 3;2~ plain Del. Ctrl is kept
// for Left, Right, Home, End, PgUp and PgDn, while Ctrl+Up, Ctrl+Del and Alt+Left give nothing
// rather than the plain key. The finals $, ^ and @ are rxvt's way to write Shift, Ctrl and both.
// ESC O D is Left, except under the Putty settings, where it is Ctrl+Left.
INSTANTIATE_TEST_SUITE_P(
    GreyKeys, SequenceTest,
    ::testing::Values(SequenceCase{"\x1b[H", "Home"}, SequenceCase{"\x1bOH", "Home"},
                      SequenceCase{"\x1b[1~", "Home"}, SequenceCase{"\x1b[7~", "Home"},
                      SequenceCase{"\x1b[F", "End"}, SequenceCase{"\x1bOF", "End"},
                      SequenceCase{"\x1b[4~", "End"}, SequenceCase{"\x1b[8~", "End"},
                      SequenceCase{"\x1b[5~", "PgUp"}, SequenceCase{"\x1b[6~", "PgDn"},
                      SequenceCase{"\x1b[2~", "Ins"}, SequenceCase{"\x1b[3~", "Del"},
                      SequenceCase{"\x1b[A", "Up"}, SequenceCase{"\x1bOA", "Up"},
                      SequenceCase{"\x1b[B", "Down"}, SequenceCase{"\x1bOB", "Down"},
                      SequenceCase{"\x1b[C", "Right"}, SequenceCase{"\x1bOC", "Right"},
                      SequenceCase{"\x1b[D", "Left"}, SequenceCase{"\x1bOD", "Left"},
                      SequenceCase{"\x1b[1;2A", "Up"}, SequenceCase{"\x1b[a", "Up"},
                      SequenceCase{"\x1b[3;2~", "Del"}, SequenceCase{"\x1b[2$", "Ins"},
                      SequenceCase{"\x1b[7$", "Home"}, SequenceCase{"\x1b[1;2H", "Home"},
                      SequenceCase{"\x1b[1;5D", "Ctrl+Left"}, SequenceCase{"\x1bOd", "Ctrl+Left"},
                      SequenceCase{"\x1bOD", "Ctrl+Left", Putty},
                      SequenceCase{"\x1b[1;5C", "Ctrl+Right"}, SequenceCase{"\x1bOc", "Ctrl+Right"},
                      SequenceCase{"\x1b[1;5H", "Ctrl+Home"}, SequenceCase{"\x1b[7^", "Ctrl+Home"},
                      SequenceCase{"\x1b[1;5~", "Ctrl+Home"}, SequenceCase{"\x1b[1;5F", "Ctrl+End"},
                      SequenceCase{"\x1b[8^", "Ctrl+End"}, SequenceCase{"\x1b[4;5~", "Ctrl+End"},
                      SequenceCase{"\x1b[5;5~", "Ctrl+PgUp"}, SequenceCase{"\x1b[5^", "Ctrl+PgUp"},
                      SequenceCase{"\x1b[6;5~", "Ctrl+PgDn"}, SequenceCase{"\x1b[6^", "Ctrl+PgDn"},
                      SequenceCase{"\x1b[7@", "Ctrl+Home"}, SequenceCase{"\x1b[1;5A", ""},
                      SequenceCase{"\x1b[1;5B", ""}, SequenceCase{"\x1b[1;3D", ""},
                      SequenceCase{"\x1b\x1b[D", ""}, SequenceCase{"\x1b[3;5~", ""},
                      SequenceCase{"\x1b[2;3~", ""}));

// Keys that share one control byte on a plain terminal, and the longer forms that tell them apart.
// Byte 9 is Tab, but code 105, the letter i, with modifier 5 is Ctrl+I; likewise code 13 with Ctrl
// is Ctrl+Enter and code 109 with Ctrl is Ctrl+M. Each can come as CSI code;modifier u or as CSI
// 27;modifier;code ~, and both must give the same key.
INSTANTIATE_TEST_SUITE_P(
    TwinKeys, SequenceTest,
    ::testing::Values(
        SequenceCase{"\t", "Tab"}, SequenceCase{"\x1b[105;5u", "Ctrl+I"},
        SequenceCase{"\x1b[27;5;105~", "Ctrl+I"}, SequenceCase{"\r", "Enter"},
        SequenceCase{"\x1bOM", "Enter"}, SequenceCase{"\x1b[57414u", "Enter"},
        SequenceCase{"\x1b[109;5u", "Ctrl+M"}, SequenceCase{"\x1b[27;5;109~", "Ctrl+M"},
        SequenceCase{"\x1b[13;5u", "Ctrl+Enter"}, SequenceCase{"\x1b[27;5;13~", "Ctrl+Enter"},
        SequenceCase{"\n", "Ctrl+J"}, SequenceCase{"\x1b[106;5u", "Ctrl+J"},
        SequenceCase{"\x1b[27;5;106~", "Ctrl+J"}, SequenceCase{"\x7f", "Backspace"},
        SequenceCase{"\x08", "Ctrl+H"}, SequenceCase{"\x1b[104;5u", "Ctrl+H"},
        SequenceCase{"\x1b[27;5;104~", "Ctrl+H"}, SequenceCase{"\x1b[27u", "Esc"},
        SequenceCase{"\x1b[91;5u", "Ctrl+["}, SequenceCase{"\x1b[27;5;91~", "Ctrl+["},
        SequenceCase{"\x00"sv, "Ctrl+2"}, SequenceCase{"\x1b[50;5u", "Ctrl+2"},
        SequenceCase{"\x1b[27;5;50~", "Ctrl+2"}, SequenceCase{"\x1b[32;5u", "Ctrl+2"},
        SequenceCase{"\x1b[Z", "Shift+Tab"}, SequenceCase{"\x1b\t", "Shift+Tab"},
        SequenceCase{"\x1b[9;2u", "Shift+Tab"}, SequenceCase{"\x1b[13;2u", "Enter"},
        SequenceCase{"\x1b[9;5u", ""}, SequenceCase{"\x1b\r", ""}, SequenceCase{"\x1b[13;3u", ""}));

// The undo and redo keys: Alt+Backspace, and Shift with it where the
// terminal tells it apart, or Ctrl+Alt+Y in any terminal.
INSTANTIATE_TEST_SUITE_P(UndoKeys, SequenceTest,
                         ::testing::Values(SequenceCase{"\x1b\x7f", "Alt+Backspace"},
                                           SequenceCase{"\x1b[127;3u", "Alt+Backspace"},
                                           SequenceCase{"\x1b[127;4u", "Shift+Alt+Backspace"},
                                           SequenceCase{"\x1b[27;4;127~", "Shift+Alt+Backspace"},
                                           SequenceCase{"\x1b[127;7u", ""},
                                           SequenceCase{"\x1b\x19", "Ctrl+Alt+Y"},
                                           SequenceCase{"\x1b[121;7u", "Ctrl+Alt+Y"},
                                           SequenceCase{"\x1b[121;8u", "Ctrl+Alt+Y"},
                                           SequenceCase{"\x1b\x15", ""}));

// Shift and the lock bits do not change these keys: modifier 133 is 1 plus Ctrl 4 plus Num Lock
// 128, and still gives Ctrl+A. What follows a colon, such as the shifted code in 97:65 or the
// event type in 5:1, is passed over. Ctrl with Alt, modifier 7, is no key for A. Some literals are
// in two pieces because a hex escape takes every hex digit after it: "\x1ba" would be one escape,
// not ESC and a.
INSTANTIATE_TEST_SUITE_P(
    CtrlAndAlt, SequenceTest,
    ::testing::Values(
        SequenceCase{"\x01", "Ctrl+A"}, SequenceCase{"\x1b[97;5u", "Ctrl+A"},
        SequenceCase{"\x1b[27;5;97~", "Ctrl+A"}, SequenceCase{"\x1b[97;6u", "Ctrl+A"},
        SequenceCase{"\x1b[97;133u", "Ctrl+A"}, SequenceCase{"\x1b[97:65;5u", "Ctrl+A"},
        SequenceCase{"\x1b[97;5:1u", "Ctrl+A"}, SequenceCase{"\x1a", "Ctrl+Z"},
        SequenceCase{"\x03", "Ctrl+C"}, SequenceCase{"\x13", "Ctrl+S"},
        SequenceCase{"\x1c", "Ctrl+\\"}, SequenceCase{"\x1d", "Ctrl+]"},
        SequenceCase{"\x1e", "Ctrl+6"}, SequenceCase{"\x1f", "Ctrl+-"},
        SequenceCase{"\x1b[92;5u", "Ctrl+\\"}, SequenceCase{"\x1b[93;5u", "Ctrl+]"},
        SequenceCase{"\x1b[54;5u", "Ctrl+6"}, SequenceCase{"\x1b[45;5u", "Ctrl+-"},
        SequenceCase{"\x1b[27;5;92~", "Ctrl+\\"}, SequenceCase{"\x1b[127;5u", "(7F,0E)"},
        SequenceCase{"\x1b[122;5u", "Ctrl+Z"}, SequenceCase{"\x1b[27;5;113~", "Ctrl+Q"},
        SequenceCase{"\x1bq", "Alt+Q"}, SequenceCase{"\x1bm", "Alt+M"},
        SequenceCase{"\x1b[27;3;109~", "Alt+M"}, SequenceCase{"\x1b[61;3u", "Alt+="},
        SequenceCase{"\x1b"
                     "a",
                     "Alt+A"},
        SequenceCase{"\x1b"
                     "A",
                     "Alt+A"},
        SequenceCase{"\x1b[27;3;97~", "Alt+A"}, SequenceCase{"\x1b[27;4;65~", "Alt+A"},
        SequenceCase{"\x1b[97;3u", "Alt+A"}, SequenceCase{"\x1b[97;4u", "Alt+A"},
        SequenceCase{"\x1bx", "Alt+X"}, SequenceCase{"\x1bz", "Alt+Z"},
        SequenceCase{"\x1b"
                     "1",
                     "Alt+1"},
        SequenceCase{"\x1b[27;3;49~", "Alt+1"}, SequenceCase{"\x1b[49;3u", "Alt+1"},
        SequenceCase{"\x1b"
                     "0",
                     "Alt+0"},
        SequenceCase{"\x1b-", "Alt+-"}, SequenceCase{"\x1b=", "Alt+="},
        SequenceCase{"\x1b[97;7u", ""}, SequenceCase{"\x1b,", ""},
        SequenceCase{"\x1b\xc3\xa9", ""}));

// Characters outside ASCII come out as their code page 437 byte: U+00E9 is C3 A9 in UTF-8 and 82
// in the pair. The euro sign has no place there and is refused. The right arrow does have one, 1A,
// but that byte is Ctrl+Z when typed, so it is refused too. The splits also fall inside a
// character, so the stream has to hold a partial one.
INSTANTIATE_TEST_SUITE_P(Characters, SequenceTest,
                         ::testing::Values(SequenceCase{"a", "a"}, SequenceCase{"~", "~"},
                                           SequenceCase{"\xc3\xa9", "(82,00)"},
                                           SequenceCase{"\xc2\xa3", "(9C,00)"},
                                           SequenceCase{"\xc3\x9f", "(E1,00)"},
                                           SequenceCase{"\xc2\xb5", "(E6,00)"},
                                           SequenceCase{"\xe2\x96\x91", "(B0,00)"},
                                           SequenceCase{"\xe2\x82\xac", "refused"},
                                           SequenceCase{"\xf0\x9f\x98\x80", "refused"},
                                           // A picture glyph typed is not its control byte.
                                           SequenceCase{"\xe2\x86\x92", "refused"}));

// kitty's keypad keys, as its protocol sends them with flag 1.
INSTANTIATE_TEST_SUITE_P(
    KittyKeypad, SequenceTest,
    ::testing::Values(SequenceCase{"\x1b[57399u", "0"}, SequenceCase{"\x1b[57408u", "9"},
                      SequenceCase{"\x1b[57413u", "+"}, SequenceCase{"\x1b[57417u", "Left"},
                      SequenceCase{"\x1b[57417;5u", "Ctrl+Left"},
                      SequenceCase{"\x1b[57423;5u", "Ctrl+Home"},
                      SequenceCase{"\x1b[57426u", "Del"}, SequenceCase{"\x1b[57441u", ""},
                      SequenceCase{"\x1b[1;129A", "Up"}));

// Answers marked with ? or > after the bracket are reported as replies, so that they can be told
// from keys. Complete sequences that are no known key or answer, such as a focus report, a mouse
// report or one with eleven parameters, are taken to their final byte and give nothing.
INSTANTIATE_TEST_SUITE_P(
    RepliesAndNoise, SequenceTest,
    ::testing::Values(SequenceCase{"\x1b[?1u", "reply"}, SequenceCase{"\x1b[?0u", "reply"},
                      SequenceCase{"\x1b[?62;c", "reply"},
                      SequenceCase{"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "reply"},
                      SequenceCase{"\x1b[>41;379;0c", "reply"}, SequenceCase{"\x1b[>4;2m", "reply"},
                      SequenceCase{"\x1b[99x", ""},
                      SequenceCase{"\x1b[1;2;3;4;5;6;7;8;9;10;11q", ""}, SequenceCase{"\x1b[I", ""},
                      SequenceCase{"\x1b[<0;10;5M", ""}, SequenceCase{"\x1bOx", "8"},
                      SequenceCase{"\x1b[?2026;2$y", "reply"}));

// What st, alacritty, Konsole and urxvt send in keypad-transmit mode, which
// the editor turns on: their terminfo entries' keys, and what xdotool's key
// events gave in st 0.9, alacritty 0.11 and urxvt 9.30 under Xvfb. st,
// alacritty and Konsole are read as xterm is (the test below), and most of
// what they send stands in the tables above; these are the rest.
INSTANTIATE_TEST_SUITE_P(KeypadTransmit, SequenceTest,
                         ::testing::Values(SequenceCase{"\x1b[1;2F", "End"},
                                           SequenceCase{"\x1bOu", "5"},
                                           // Konsole's Shift+F2.
                                           SequenceCase{"\x1bO2Q", "Shift+F2"},
                                           // Outside keypad-transmit mode st's Delete
                                           // is CSI P: never F1.
                                           SequenceCase{"\x1b[P", "Del"}));

// st, alacritty and Konsole number the shifted function keys from F13 and
// send Ctrl+arrows as CSI, as xterm does: they take xterm's settings, so the
// rows above hold for them.
TEST(KeyDecoderTest, StAlacrittyAndKonsoleAreReadAsXtermIs) {
  const DecoderSettings xterm = DecoderSettingsFor("xterm-256color", 0x7F);
  for (const char* term : {"st-256color", "alacritty", "konsole-256color"}) {
    const DecoderSettings s = DecoderSettingsFor(term, 0x7F);
    // Ties the fields together to compare them in one step. Only the fields named here are
    // compared, so a new decoder setting has to be added to both lists to be covered.
    EXPECT_EQ(std::tie(s.erase, s.tenKeyFamily, s.ss3ArrowsAreCtrl, s.kittyKeys),
              std::tie(xterm.erase, xterm.tenKeyFamily, xterm.ss3ArrowsAreCtrl, xterm.kittyKeys))
        << term;
  }
}

// urxvt sends F11 and F12 as Shift+F1 and Shift+F2: they are Shift+F1 and
// Shift+F2, the keys that do something.
INSTANTIATE_TEST_SUITE_P(
    Urxvt, SequenceTest,
    ::testing::Values(
        SequenceCase{"\x1b[3~", "Del", Urxvt}, SequenceCase{"\x1b[2~", "Ins", Urxvt},
        SequenceCase{"\x1b[7~", "Home", Urxvt}, SequenceCase{"\x1b[8~", "End", Urxvt},
        SequenceCase{"\x1b[8^", "Ctrl+End", Urxvt}, SequenceCase{"\x1b[7^", "Ctrl+Home", Urxvt},
        SequenceCase{"\x1b[7$", "Home", Urxvt}, SequenceCase{"\x1bOA", "Up", Urxvt},
        SequenceCase{"\x1bOd", "Ctrl+Left", Urxvt}, SequenceCase{"\x1bOM", "Enter", Urxvt},
        SequenceCase{"\x1b[11~", "F1", Urxvt}, SequenceCase{"\x1b[23~", "Shift+F1", Urxvt},
        SequenceCase{"\x1b[24~", "Shift+F2", Urxvt}, SequenceCase{"\x1b[34~", "Shift+F10", Urxvt},
        SequenceCase{"\x1bOu", "5", Urxvt}, SequenceCase{"\x1bOn", ".", Urxvt}));

// Control strings are taken whole, ended by ST or BEL, and give nothing:
// the late replies to another program's queries.
INSTANTIATE_TEST_SUITE_P(ControlStrings, SequenceTest,
                         ::testing::Values(SequenceCase{"\x1b]11;rgb:0000/0000/0000\x1b\\", ""},
                                           SequenceCase{"\x1b]11;rgb:0000/0000/0000\x07", ""},
                                           SequenceCase{"\x1b_Gi=1;OK\x1b\\", ""},
                                           SequenceCase{"\x1bP1$r0m\x1b\\", ""},
                                           SequenceCase{"\x1bPy\x1b\\", ""},
                                           SequenceCase{"\x1b^private\x1b\\", ""},
                                           SequenceCase{"\x1bXstart of string\x07", ""},
                                           SequenceCase{"\x1bP>|XTerm(379)\x1b\\", ""}));

// Length must not turn a sequence into keys. If the decoder gave up on a long one part way, the
// rest of its digits and semicolons would come out as typed text, so the only key allowed here is
// the z that follows.
TEST(KeyStreamTest, ControlStringsAndLongSequencesNeverBecomeKeys) {
  const DecoderSettings s = SettingsFor(Any);
  std::string longCsi = "\x1b[?";
  for (int i = 0; i < 33; ++i) longCsi += "1;";
  longCsi += "3c";  // 70 bytes
  std::string hugeCsi = "\x1b[";
  // This makes 400004 bytes with the introducer and the end, which is 98 reads of at most 4096
  // bytes. The decoder must go on discarding across all of them until it meets the final m.
  for (int i = 0; i < 200000; ++i) hugeCsi += "1;";
  hugeCsi += "1m";
  std::string hugeOsc = "\x1b]52;c;" + std::string(100000, 'A') + "\x1b\\";
  for (const std::string& bytes : {longCsi, hugeCsi, hugeOsc}) {
    // Read at once and in reads of 4096 bytes, as the editor reads them.
    std::vector<std::string_view> parts;
    std::string_view all = bytes;
    // The parts are views into bytes, which outlives them within this round of the loop. substr
    // cuts the last one to what is left.
    for (size_t at = 0; at < all.size(); at += 4096) parts.push_back(all.substr(at, 4096));
    parts.push_back("z");
    // Feed is not used here, since this loop must not call timeOut(): the z has to come out
    // because the sequence really ended, not because a delay cleared it.
    KeyStream stream(s);
    std::vector<InputEvent> out;
    for (std::string_view p : parts) {
      stream.feed(reinterpret_cast<const uint8_t*>(p.data()), p.size());
      for (; !stream.empty(); stream.pop()) out.push_back(stream.front());
    }
    EXPECT_EQ(KeysOf(out), (std::vector<std::string>{"z"})) << bytes.size() << " bytes";
    // The same bytes in a single feed, with z in the same read. The joined string is a temporary,
    // but it lives to the end of the full expression, by which time Feed has returned events of
    // its own.
    EXPECT_EQ(KeysOf(Feed(s, {bytes + "z"})), (std::vector<std::string>{"z"}))
        << bytes.size() << " bytes";
  }
  // ESC and an introducer alone are still Alt with that key, and a string
  // broken off by a key gives that key.
  EXPECT_EQ(KeysOf(Feed(s, {"\x1bP"})), (std::vector<std::string>{"Alt+P"}));
  EXPECT_EQ(KeysOf(Feed(s, {"\x1bX"})), (std::vector<std::string>{"Alt+X"}));
  // ESC inside a string may begin its end mark, ESC backslash. Here a bracket follows, so the
  // string is given up and ESC [ A is read as a sequence of its own, without any of the string's
  // text becoming keys.
  EXPECT_EQ(KeysOf(Feed(s, {"\x1b]11;rgb:00\x1b[A"})), (std::vector<std::string>{"Up"}));
  EXPECT_EQ(KeysOf(Feed(s, {"\x1bP\x1b[A"})), (std::vector<std::string>{"Alt+P", "Up"}));
}

TEST(KeyStreamTest, APasteWithNoEndEndsAfterTheDelayAndKeysAreKeysAgain) {
  KeyStream stream(SettingsFor(Any));
  auto feed = [&](std::string_view p) {
    stream.feed(reinterpret_cast<const uint8_t*>(p.data()), p.size());
  };
  feed("\x1b[200~pasted");
  // A paste is delivered as one event when it ends, so the text that has arrived so far must not
  // show up in the queue yet.
  EXPECT_TRUE(stream.empty());
  // The reader's delay for a long unfinished sequence applies to the paste.
  EXPECT_TRUE(stream.unfinished());
  EXPECT_GT(stream.unfinishedLength(), 2u);
  // Running out the delay closes the paste and delivers the text received, so an end mark that got
  // lost cannot leave the stream taking all later keys as pasted text.
  stream.timeOut();
  EXPECT_FALSE(stream.inPaste());
  feed("\x1b");
  // Settles the first ESC as a key before more bytes come. Without it the stream would see ESC ESC
  // x in one run, and a doubled ESC can also be the Alt prefix of a sequence, as in ESC ESC O P
  // for Alt+F1.
  stream.timeOut();
  feed("\x1bx");
  stream.timeOut();
  std::vector<InputEvent> out;
  for (; !stream.empty(); stream.pop()) out.push_back(stream.front());
  EXPECT_EQ(KeysOf(out), (std::vector<std::string>{"paste:pasted", "Esc", "Alt+X"}));
  // An Esc that came while the paste waited is a key once the paste is over.
  KeyStream late(SettingsFor(Any));
  // The last ESC could be the start of the end mark ESC [ 201~, so the stream can neither add it
  // to the text nor report it at once. When the delay runs out it is known to be no end mark, and
  // it follows the paste as an Esc key.
  const std::string_view waiting = "\x1b[200~ab\x1b";
  late.feed(reinterpret_cast<const uint8_t*>(waiting.data()), waiting.size());
  late.timeOut();
  out.clear();
  for (; !late.empty(); late.pop()) out.push_back(late.front());
  EXPECT_EQ(KeysOf(out), (std::vector<std::string>{"paste:ab", "Esc"}));
}

// A lone ESC cannot be told from the start of a sequence by its byte, so the stream holds it and
// says it is unfinished. Only timeOut() decides, and after that nothing may be left waiting.
TEST(KeyStreamTest, LoneEscIsEscOnlyAfterTheDelay) {
  KeyStream stream(SettingsFor(Any));
  stream.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1);
  EXPECT_TRUE(stream.empty());
  EXPECT_TRUE(stream.unfinished());
  stream.timeOut();
  // Stops the test here if no event came, since front() on the next line needs one.
  ASSERT_FALSE(stream.empty());
  EXPECT_EQ(NameForKey(stream.front().key), "Esc");
  stream.pop();
  EXPECT_FALSE(stream.unfinished());
}

TEST(KeyStreamTest, EscapeSequencesCutShortByTheDelay) {
  DecoderSettings s = SettingsFor(Any);
  // Each part arrives after the delay ran out, so the bytes stand alone.
  auto timedParts = [&](std::initializer_list<std::string_view> parts) {
    // One stream serves all the parts, as in Feed, but the delay runs out after each part.
    // Whatever state is left after a timeout would therefore spoil the part after it.
    KeyStream stream(s);
    std::vector<InputEvent> out;
    for (std::string_view p : parts) {
      stream.feed(reinterpret_cast<const uint8_t*>(p.data()), p.size());
      stream.timeOut();
      for (; !stream.empty(); stream.pop()) out.push_back(stream.front());
    }
    return KeysOf(out);
  };
  EXPECT_EQ(timedParts({"\x1b", "a"}), (std::vector<std::string>{"Esc", "a"}));
  EXPECT_EQ(timedParts({"\x1b\x1b"}), (std::vector<std::string>{"Esc", "Esc"}));
  EXPECT_EQ(timedParts({"\x1bO"}), (std::vector<std::string>{"Alt+O"}));
  // The cut sequence gives nothing, and the A that comes late is a plain letter, not the end of
  // Up. In the next line the held 1;5 vanishes as a whole instead of being typed, and in the last
  // one so does the first byte of a split UTF-8 character.
  EXPECT_EQ(timedParts({"\x1b[", "A"}), (std::vector<std::string>{"A"}));
  EXPECT_EQ(timedParts({"\x1b[1;5", "D"}), (std::vector<std::string>{"D"}));
  EXPECT_EQ(timedParts({"\xc3", "a"}), (std::vector<std::string>{"a"}));
}

// All the keys arrive in one read, so each one's end has to be found from its bytes alone: ESC x
// is complete at x, and the carriage return after it is Enter. The delay plays no part in
// separating them.
TEST(KeyStreamTest, KeysTypedAheadStayInOrder) {
  auto events = Feed(SettingsFor(Any), {"ab\x1b[A\x1bx\r\x1b[15~\x1b[27;5;13~c"});
  EXPECT_EQ(KeysOf(events),
            (std::vector<std::string>{"a", "b", "Up", "Alt+X", "Enter", "F5", "Ctrl+Enter", "c"}));
}

// With 0x08 as the erase character that byte is Backspace, where the TwinKeys table, under 0x7F,
// reads it as Ctrl+H. 0x7F is Backspace under either setting.
TEST(KeyStreamTest, EraseCharacterIsBackspace) {
  auto events = Feed(DecoderSettingsFor("xterm", 0x08), {"\x08\x7f"});
  EXPECT_EQ(KeysOf(events), (std::vector<std::string>{"Backspace", "Backspace"}));
}

// Inside the paste marks, ESC [ A and ESC Tab are text and must not become Up or Shift+Tab. Line
// ends also stay as they came at this stage; PastedBytes is what converts them.
TEST(KeyStreamTest, BracketedPasteComesWholeAtEverySplit) {
  const std::string_view bytes = "x\x1b[200~  if (a)\r\n\x1b[A\x1b\tb\x1b[201~y";
  // Runs to the full size, so both the first and the last split leave one part empty. The splits
  // that fall inside ESC [ 201~ need the stream to hold a partial end mark without letting it into
  // the text.
  for (size_t split = 0; split <= bytes.size(); ++split) {
    auto events = Feed(SettingsFor(Any), {bytes.substr(0, split), bytes.substr(split)});
    EXPECT_EQ(KeysOf(events),
              (std::vector<std::string>{"x", "paste:  if (a)\r\n\x1b[A\x1b\tb", "y"}))
        << "split after " << split;
  }
}

TEST(PastedBytesTest, LineEndsBecomeCrLfAndTheRestStaysAsPasted) {
  // A lone CR, a lone LF and a CR LF pair each count as one line end. LF followed by CR is two,
  // since only CR LF is a pair, so "d\n\re" becomes d, an empty line and e.
  EXPECT_EQ(PastedBytes("a\rb\nc\r\nd\n\re"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  // The editor makes its text's bytes of the characters.
  EXPECT_EQ(PastedBytes("\xc3\xa9\xe2\x82\xac\tx\xc3("), "\xc3\xa9\xe2\x82\xac\tx\xc3(");
}

TEST(KeyStreamTest, RecordsTheBytesOfEachKey) {
  auto events = Feed(SettingsFor(Any), {"\x1b[1;5Dq"});
  // The checks below index both events, so a wrong count has to stop the test here.
  ASSERT_EQ(events.size(), 2u);
  // The record holds the raw bytes with the ESC and ends where the sequence does: the q from the
  // same read belongs to the next event.
  EXPECT_EQ(events[0].bytes, "\x1b[1;5D");
  EXPECT_EQ(KeyEventName(events[0].event), "Ctrl+Left");
  EXPECT_EQ(events[1].bytes, "q");
}

// Left and Tab without modifiers are the cases where the console has to be asked. Once Ctrl is
// known there is nothing to ask, and F1 and text are not asked about at all.
TEST(KeyDecoderTest, ConsoleModifierQueryAppliesToGreyKeysOnly) {
  EXPECT_TRUE(ConsoleHidesModifiers({KeyId::Left, 0, 0}));
  EXPECT_TRUE(ConsoleHidesModifiers({KeyId::Tab, 0, 0}));
  EXPECT_FALSE(ConsoleHidesModifiers({KeyId::Left, 0, kModCtrl}));
  EXPECT_FALSE(ConsoleHidesModifiers({KeyId::F1, 0, 0}));
  EXPECT_FALSE(ConsoleHidesModifiers({KeyId::Text, 'a', 0}));
  // What the console's Ctrl bit turns them into.
  EXPECT_EQ(NameForKey(*BiosKeyFor({KeyId::Left, 0, kModCtrl})), "Ctrl+Left");
  // The result is dereferenced without a check, so the pairs used here must be ones that have a
  // key. Ctrl+PgUp and Shift+Tab do, as the tables above show, while a pair such as Ctrl+Up gives
  // nothing there.
  EXPECT_EQ(NameForKey(*BiosKeyFor({KeyId::PgUp, 0, kModCtrl})), "Ctrl+PgUp");
  EXPECT_EQ(NameForKey(*BiosKeyFor({KeyId::Tab, 0, kModShift})), "Shift+Tab");
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// The 8-bit C1 controls, raw and in UTF-8, lead the same sequences as their
// 7-bit forms and are taken whole with them; so is an X10 mouse report,
// whose three bytes after ESC [ M may be anything.
INSTANTIATE_TEST_SUITE_P(EightBitControls, SequenceTest,
                         ::testing::Values(SequenceCase{"\x9b"
                                                        "2~",
                                                        "Ins"},
                                           SequenceCase{"\xc2\x9b"
                                                        "2~",
                                                        "Ins"},
                                           SequenceCase{"\x9b"
                                                        "A",
                                                        "Up"},
                                           SequenceCase{"\x8f"
                                                        "P",
                                                        "F1"},
                                           SequenceCase{"\x9d"
                                                        "0;title\x07",
                                                        ""},
                                           SequenceCase{"\xc2\x9d"
                                                        "0;title\x07",
                                                        ""},
                                           SequenceCase{"\x90"
                                                        "1$r0m\x1b\\",
                                                        ""},
                                           SequenceCase{"\x1b[M !!", ""},
                                           SequenceCase{"\x1b[M\xff\xc3\xa9", ""}));

// A control string open longer than the Esc delay without a byte was typed:
// Alt with its introducer, then each byte a key of its own.
TEST(KeyStreamTest, AControlStringThatStallsIsTyped) {
  // The same opening in each form: ESC with a letter or bracket, one raw C1 byte, and that C1 byte
  // in UTF-8. All four must behave alike after the stall, save for the Alt key that ESC P gives.
  for (std::string_view lead : {"\x1b]", "\x1bP", "\x9d", "\xc2\x9d"}) {
    KeyStream stream(SettingsFor(Any));
    auto feed = [&](std::string_view p) {
      stream.feed(reinterpret_cast<const uint8_t*>(p.data()), p.size());
    };
    std::vector<InputEvent> out;
    auto drain = [&] {
      for (; !stream.empty(); stream.pop()) out.push_back(stream.front());
    };
    feed(std::string(lead) + "h");
    drain();
    // While the string is open its h is held and gives no key, because an end mark could still
    // come and make all of it a control string.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(stream.inControlString());
    stream.timeOut();
    drain();
    EXPECT_FALSE(stream.inControlString());
    // These bytes come after the stall and need no further timeout to become keys, which shows
    // that the stream has left the string for good.
    feed("ello");
    drain();
    std::vector<std::string> keys = KeysOf(out);
    // Alt+] is no key of the PC's; Alt+P is.
    if (lead == "\x1bP") {
      // Guards keys[0] below. The Alt+P is then taken off, so one comparison of the typed letters
      // serves all the leads.
      ASSERT_FALSE(keys.empty());
      EXPECT_EQ(keys[0], "Alt+P");
      keys.erase(keys.begin());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"h", "e", "l", "l", "o"})) << lead.size();
  }
  // What comes after a stalled string is all there is: a paste that starts
  // in it (by the 8-bit CSI, which does not break a string) ends with it.
  {
    KeyStream stream(SettingsFor(Any));
    std::string_view bytes =
        "\x9f\x9b"
        "200~ab";
    stream.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // One call has to settle both layers: it ends the stalled string, and reading its bytes again
    // opens a paste, which must be closed in the same call. Otherwise the stream would stay in a
    // paste with no delay left to end it.
    stream.timeOut();
    EXPECT_FALSE(stream.unfinished());
    std::vector<InputEvent> out;
    for (; !stream.empty(); stream.pop()) out.push_back(stream.front());
    EXPECT_EQ(KeysOf(out), (std::vector<std::string>{"paste:ab"}));
  }
  // A string that is still coming, and a paste, are no stalled string.
  KeyStream stream(SettingsFor(Any));
  // Within a paste ESC ] is text like the rest, so it must not open a control string, even though
  // the paste itself is still unfinished.
  std::string_view paste = "\x1b[200~\x1b]";
  stream.feed(reinterpret_cast<const uint8_t*>(paste.data()), paste.size());
  EXPECT_FALSE(stream.inControlString());
}

}  // namespace
}  // namespace qz::test

// Regression: the keys of a byte stream must not depend on how its bytes
// were split across reads of the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/key_stream.h"

namespace qz {
namespace {

std::vector<std::string> Events(KeyStream& s) {
  std::vector<std::string> out;
  for (; !s.empty(); s.pop())
    out.push_back(std::to_string(static_cast<int>(s.front().kind)) + ":" + s.front().bytes);
  return out;
}

// A CSI whose parameters run to the length limit, then rxvt's "$": read at
// once, the "$" was swallowed with the sequence; read in pieces it was
// typed. Both ways the cut must fall at the same byte.
TEST(KeyStreamSplitTest, AnOverlongSequenceIsCutAtTheSameByteHoweverItArrives) {
  const std::string bytes = "\x1b\x1b[" + std::string(62, '9') + "$";
  for (size_t first = 1; first < bytes.size(); ++first) {
    KeyStream whole, split;
    whole.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    split.feed(reinterpret_cast<const uint8_t*>(bytes.data()), first);
    split.feed(reinterpret_cast<const uint8_t*>(bytes.data()) + first, bytes.size() - first);
    EXPECT_EQ(Events(whole), Events(split)) << "split after " << first << " bytes";
  }
}

}  // namespace
}  // namespace qz

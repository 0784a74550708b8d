// Pasted text typed into the machine: every character the program can take, in
// order, however long the paste, one key in the ring at a time.
#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/typist.h"
#include "tests/support/manual_frontend.h"

namespace vesk {
namespace {

// The program's side: DOS key reads, the typist typing whenever the ring is empty.
std::string ReadAll(Machine& m, Typist& typist) {
  std::string read;
  for (typist.TypeWhenRingEmpty(m); !m.Keys().BufferEmpty(); typist.TypeWhenRingEmpty(m)) {
    read += static_cast<char>(m.DosReadKey());
  }
  return read;
}

struct TypistTest : ::testing::Test {
  TypistTest() { m.Attach(host); }
  testing::ManualFrontend host;
  Machine m{"."};
  Typist typist;
};

TEST_F(TypistTest, APasteLongerThanTheRingLosesNothing) {
  const std::string name = "a-rather-long-file-name-for-the-export.txt";
  typist.Paste(name);
  EXPECT_EQ(ReadAll(m, typist), name);
  EXPECT_FALSE(typist.Typing());
  EXPECT_EQ(m.In(port::kKeyboardData), KeyForChar('t').make | 0x80) << "each key a tap: down, then up";
  EXPECT_FALSE(m.Keys().AnyKeyDown());
}

TEST_F(TypistTest, TypesWhatCodePage437ShowsAndNoControlKeys) {
  typist.Paste("caf\xc3\xa9 \xe2\x82\xac\r\n\t\x1b[B\xe2\x98\xba.txt");  // café €, CR LF Tab, Esc [ B, ☺
  EXPECT_EQ(ReadAll(m, typist), "caf\x82 [B\x01.txt") << "the euro sign and the control characters dropped";
}

TEST_F(TypistTest, WaitsWhileTheRingHoldsAKey) {
  m.KeyDown(KeyForChar('k'), false);
  typist.Paste("ab");
  typist.TypeWhenRingEmpty(m);
  EXPECT_EQ(m.DosReadKey(), 'k');
  EXPECT_TRUE(m.Keys().BufferEmpty()) << "nothing typed while the key was there";
  typist.TypeWhenRingEmpty(m);
  EXPECT_EQ(m.DosReadKey(), 'a');
  EXPECT_TRUE(typist.Typing());
}

}  // namespace
}  // namespace vesk

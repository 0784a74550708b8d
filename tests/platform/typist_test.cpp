// Pasted text typed into the machine: every character the program can take, in
// order, one key in the ring at a time, up to a line's worth; Esc and Ctrl-C
// stop it.
#include <gtest/gtest.h>

#include "platform/os/folder_machine.h"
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
  FolderMachine m{"."};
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

TEST_F(TypistTest, APasteTypesALinesWorthAndSaysWhenItDroppedTheRest) {
  const std::string line(Typist::kMaxPastedKeys, 'x');
  EXPECT_FALSE(typist.Paste(line + "\r\n\xe2\x82\xac")) << "what types no key is no loss";
  EXPECT_TRUE(typist.Paste("y")) << "nothing fits behind a whole line";
  EXPECT_EQ(ReadAll(m, typist), line);
  EXPECT_TRUE(typist.Paste(std::string(100'000, 'z')));
  EXPECT_EQ(ReadAll(m, typist), std::string(Typist::kMaxPastedKeys, 'z'));
}

// Esc and Ctrl-C stop a paste and are pressed at once; every other key, Enter and
// the other Ctrl keys among them, waits behind it.
TEST_F(TypistTest, EscAndCtrlCStopAPasteOtherKeysWaitBehindIt) {
  struct Case {
    const char* key;
    bool stops;
  };
  for (const Case& c : {Case{"Esc", true}, Case{"C-c", true}, Case{"Enter", false}, Case{"C-d", false},
                        Case{"C-b", false}, Case{"q", false}, Case{"Up", false}}) {
    const PcKey key = KeyForName(c.key).value_or(KeyForChar(static_cast<std::uint8_t>(c.key[0])));
    typist.Paste("abc");
    EXPECT_EQ(typist.QueueBehindPaste(key), !c.stops) << c.key;
    EXPECT_EQ(typist.Typing(), !c.stops) << c.key;
    EXPECT_EQ(ReadAll(m, typist), c.stops ? "" : "abc" + std::string(1, static_cast<char>(key.word.character)))
        << c.key;
    EXPECT_FALSE(typist.QueueBehindPaste(key)) << c.key << ": with no paste, every key is pressed at once";
  }
}

}  // namespace
}  // namespace vesk

// The PC stand-in: DAC ports, the BIOS keyboard ring, port 60h, typematic,
// teletype output and the retrace clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"
#include "tests/support/manual_frontend.h"

namespace vesk {
namespace {

// Colours 8 to 15 add 0x15 to each channel of 0 to 7. Colour 6 is the exception: its green is
// halved to 0x15, which makes dark yellow brown, while 14 builds on the full 0x2A.
TEST(VgaDac, Mode3TextColoursAreTheStandardOnes) {
  // The 16 text colours through the attribute controller, as a VGA shows them.
  const std::array<Rgb666, 16> expected = {{
      {0, 0, 0}, {0, 0, 0x2A}, {0, 0x2A, 0}, {0, 0x2A, 0x2A}, {0x2A, 0, 0}, {0x2A, 0, 0x2A},
      {0x2A, 0x15, 0}, {0x2A, 0x2A, 0x2A}, {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15},
      {0x15, 0x3F, 0x3F}, {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
  }};
  VgaDac dac;
  for (int c = 0; c < 16; ++c) EXPECT_EQ(dac.TextColour(c), expected[c]) << "colour " << c;
}

TEST(VgaDac, PortsStepThroughRedGreenBlueThenTheNextEntry) {
  VgaDac dac;
  dac.WriteWriteIndex(254);
  // The index moves on after every third write, so six writes fill entries 254 and 255. 70 is 64 +
  // 6, so it is stored as 6.
  for (std::uint8_t v : std::initializer_list<std::uint8_t>{1, 2, 3, 4, 5, 70}) dac.WriteData(v);  // 70 keeps its low six bits
  EXPECT_EQ(dac.Entries()[254], Rgb666(1, 2, 3));
  EXPECT_EQ(dac.Entries()[255], Rgb666(4, 5, 6));
  dac.WriteReadIndex(255);
  EXPECT_EQ(dac.ReadData(), 4);
  EXPECT_EQ(dac.ReadData(), 5);
  EXPECT_EQ(dac.ReadData(), 6);
  // The fourth read is the red of entry 0, which is black in the palette a new DAC starts with.
  EXPECT_EQ(dac.ReadData(), 0) << "the index wraps to entry 0";
}

// The scale is 255 / 63: 0x15 is 21 and gives 85, 0x2A is 42 and gives 170. The strict comparison
// below also shows that no two of the 64 levels fall together.
TEST(SixToEight, MapsTheFourEgaLevelsAndIsMonotonic) {
  EXPECT_EQ(SixToEight(0x00), 0);
  EXPECT_EQ(SixToEight(0x15), 85);
  EXPECT_EQ(SixToEight(0x2A), 170);
  EXPECT_EQ(SixToEight(0x3F), 255);
  for (std::uint8_t v = 1; v < 64; ++v) EXPECT_LT(SixToEight(static_cast<std::uint8_t>(v - 1)), SixToEight(v));
}

TEST(Keyboard, RingHoldsFifteenKeysAndEmptiesWhenTailEqualsHead) {
  BiosDataArea bda;
  Keyboard keys(bda);
  // Twenty presses go in without a read between them; the last five find the ring full and are
  // dropped.
  for (int i = 0; i < 20; ++i) keys.KeyDown(KeyForChar('a'), 0, false);
  int count = 0;
  while (keys.Pop()) ++count;
  EXPECT_EQ(count, 15) << "16 slots, one always free";
  keys.KeyDown(KeyForChar('x'), 0, false);
  // Head and tail live in the BIOS data area, so a program can empty the ring by writing there,
  // and the keyboard must read them afresh.
  bda.Write16(bda::kKeyboardTail, bda.Read16(bda::kKeyboardHead));
  EXPECT_TRUE(keys.BufferEmpty());
}

TEST(Keyboard, Port60ShowsMakeThenBreakCode) {
  BiosDataArea bda;
  Keyboard keys(bda);
  keys.KeyDown(*KeyForName("Down"), 0);
  EXPECT_EQ(keys.Port60(), 80);
  keys.KeyUp(80);
  EXPECT_EQ(keys.Port60(), 80 + 0x80);
}

TEST(Keyboard, HeldKeyRepeatsAtTheTypematicRate) {
  BiosDataArea bda;
  Keyboard keys(bda);
  // 5 & 3 is 1, which stands for the second delay step of 250 ms, hence 500 ms.
  keys.SetTypematic({5, 2});  // the delay keeps its two low bits: 500 ms; 24 a second
  keys.KeyDown(KeyForChar('a'), 0);
  // Advance takes a point in time, not a step. At 499 ms only the press itself is in the ring, and
  // the two Pops show that.
  keys.Advance(499'000'000);
  EXPECT_TRUE(keys.Pop());
  EXPECT_FALSE(keys.Pop()) << "no repeat before the delay";
  // The first repeat falls at 500 ms and ten more follow, one a period, the last exactly at the
  // time given: 11 in all. They fit the 15 places of the ring, so none is lost before the count.
  keys.Advance(500'000'000 + 10 * TypematicPeriod(2));
  int repeats = 0;
  while (keys.Pop()) ++repeats;
  EXPECT_EQ(repeats, 11);
  EXPECT_NEAR(1e9 / static_cast<double>(TypematicPeriod(2)), 24.0, 0.1);
  EXPECT_NEAR(1e9 / static_cast<double>(TypematicPeriod(0)), 30.0, 0.1);
  EXPECT_NEAR(1e9 / static_cast<double>(TypematicPeriod(31)), 2.0, 0.01);
}

TEST(PcKeys, BiosWordsOfTheKeysTheProgramReads) {
  struct Case {
    const char* name;
    std::uint16_t word;
    std::uint8_t make;
  };
  // A word is the BIOS scan code in the high byte and the character in the low one, 0 for keys
  // without a character. The high byte is usually the make code (0x48 is 72 for Up), but not for
  // C-Left, C-Right and F12, which is why the make code is listed separately.
  for (const Case& c : std::vector<Case>{{"Up", 0x4800, 72}, {"Down", 0x5000, 80}, {"PgUp", 0x4900, 73},
                                         {"PgDn", 0x5100, 81}, {"Home", 0x4700, 71}, {"End", 0x4F00, 79},
                                         {"Left", 0x4B00, 75}, {"Right", 0x4D00, 77}, {"Del", 0x5300, 83},
                                         {"Enter", 0x1C0D, 28}, {"Esc", 0x011B, 1}, {"Bksp", 0x0E08, 14},
                                         {"C-Left", 0x7300, 75}, {"C-Right", 0x7400, 77}, {"C-y", 0x1519, 21},
                                         {"F1", 0x3B00, 59}, {"F12", 0x8600, 88}}) {
    const auto key = KeyForName(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->word.Word(), c.word) << c.name;
    EXPECT_EQ(key->make, c.make) << c.name;
  }
  EXPECT_EQ(KeyForChar('E').make, make::kE);
  // Shift changes only the low byte: 0x12 is the same key as for e, 0x45 is the capital letter.
  EXPECT_EQ(KeyForChar('E').word.Word(), 0x1245);
  EXPECT_FALSE(KeyForName("F13"));
  EXPECT_FALSE(KeyForName("Fx"));
}

TEST(Cp437, RoundTripsEveryByteThroughUnicode) {
  // Byte 0 is left out because it shows as a blank, and a blank converts back to 0x20, not to 0.
  for (int b = 1; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
  }
  EXPECT_EQ(Cp437ToUtf8("\xB0\xDB"), "░█");
  EXPECT_EQ(Utf8ToCp437("a€b▓"), "ab\xB2") << "what 437 cannot show is dropped";
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(Machine, ModeSetClearsHomesAndLoadsTheStandardState) {
  testing::ManualFrontend host;
  FolderMachine m(".");
  m.Attach(host);
  // Everything the mode set must restore is first put out of order: a cell, the cursor's shape and
  // place, and one palette entry.
  m.TextBuffer()[0] = 'X';
  m.SetCursorShape({0xFF, 0xFF});
  m.SetCursorPosition({9, 3});
  m.Out(port::kDacWriteIndex, 7);
  // Three writes make one whole entry, so colour 7 is black until the mode set reloads the
  // palette.
  for (int i = 0; i < 3; ++i) m.Out(port::kDacData, 0);
  m.SetVideoMode3();
  EXPECT_EQ(m.Screen()[0], ' ');
  EXPECT_EQ(m.Screen()[1], 7);
  // The BIOS keeps the shape as for an 8-line cell; the CRT controller gets it scaled to 16 lines,
  // as checked below.
  EXPECT_EQ(m.Cursor(), (CursorShape{6, 7}));
  EXPECT_EQ(m.Bda().Read8(bda::kCursorColumn), 0);
  EXPECT_EQ(m.Crtc().CursorCell(), (CellPosition{0, 0}));
  EXPECT_EQ(m.Crtc().CursorLines(), (CursorShape{13, 14})) << "the standard underline in the 16-line cell";
  EXPECT_EQ(m.Dac().Entries(), Mode3Palette());
}

TEST(Machine, ReadKeyGivesZeroThenTheScanCodeOfAnExtendedKey) {
  testing::ManualFrontend host;
  FolderMachine m(".");
  m.Attach(host);
  m.KeyDown(*KeyForName("Up"));
  m.KeyDown(KeyForChar('q'));
  // An extended key takes two reads. The scan code owed from the first must come before the next
  // key in the ring, or the program would take q for the second half of Up.
  EXPECT_EQ(m.DosReadKey(), 0);
  EXPECT_EQ(m.DosReadKey(), 72);
  EXPECT_EQ(m.DosReadKey(), 'q');
}

TEST(Machine, TeletypeOutputMovesTheCursorAndScrollsAtTheBottom) {
  testing::ManualFrontend host;
  FolderMachine m(".");
  m.Attach(host);
  // Row 24 is the last of 25, so the line feed has to scroll. The a was written in row 24 and
  // moves up to row 23, while the cursor stays in row 24.
  m.Bda().Write8(bda::kCursorRow, 24);
  m.TextBuffer()[0] = 'T';
  m.DosWriteConsole("ab\r\n");
  EXPECT_EQ(m.Screen()[0], ' ') << "row 1 scrolled away";
  EXPECT_EQ(m.Screen()[23 * kRowBytes], 'a');
  EXPECT_EQ(m.Bda().Read8(bda::kCursorRow), 24);
  EXPECT_EQ(m.Bda().Read8(bda::kCursorColumn), 0);
  EXPECT_EQ(m.Crtc().CursorCell(), (CellPosition{0, 24})) << "the BIOS moves the visible cursor along";
}

TEST(Machine, OnlyTheBiosServicesMoveTheVisibleCursor) {
  testing::ManualFrontend host;
  FolderMachine m(".");
  m.Attach(host);
  m.SetCursorPosition({5, 2});
  EXPECT_EQ(m.Bda().Read8(bda::kCursorColumn), 5);
  EXPECT_EQ(m.Bda().Read8(bda::kCursorRow), 2);
  // Writing the BIOS bytes directly changes where the next output goes, but the visible cursor
  // stays at 5, 2 until a BIOS service runs.
  m.Bda().Write8(bda::kCursorColumn, 30);  // what GotoXY does
  m.Bda().Write8(bda::kCursorRow, 12);
  EXPECT_EQ(m.Frame().cursor_column, 5) << "the CRT controller is not reprogrammed";
  EXPECT_EQ(m.Frame().cursor_row, 2);
  m.DosWriteConsole("");
  EXPECT_EQ(m.Crtc().CursorCell(), (CellPosition{5, 2})) << "no output, no teletype call";
  m.DosWriteConsole("ok");
  // Two characters from column 30 leave the cursor at 32.
  EXPECT_EQ(m.Crtc().CursorCell(), (CellPosition{32, 12})) << "output starts at the BIOS bytes";
  m.SetCursorShape({0xFF, 0xFF});
  EXPECT_TRUE(m.Frame().cursor_lines.Hidden());
  EXPECT_FALSE(m.Frame().CursorShows());
}

TEST(Machine, WaitRetraceReturnsAtTheStartOfTheNextRetrace) {
  testing::ManualFrontend host;
  FolderMachine m(".");
  m.Attach(host);
  // The clock starts at 0, which is itself the start of a retrace, so the wait runs one full
  // period.
  m.WaitRetrace();
  EXPECT_EQ(m.Now(), kRetracePeriod);
  // Bit 3 of this port is set during the vertical retrace.
  EXPECT_EQ(m.In(port::kInputStatus1) & 8, 8) << "inside the retrace it returned at";
  m.WaitRetrace();
  EXPECT_EQ(m.Now(), 2 * kRetracePeriod) << "never inside the running one";
  // Half a period on, the retrace is over and the bit is clear; the next wait then covers only the
  // remaining half.
  m.AdvanceTo(2 * kRetracePeriod + kRetracePeriod / 2);
  EXPECT_EQ(m.In(port::kInputStatus1) & 8, 0);
  m.WaitRetrace();
  EXPECT_EQ(m.Now(), 3 * kRetracePeriod);
}

TEST(Machine, SoundSinkHearsEveryStepOfTheClockAndOnlyForwardSteps) {
  struct Recorder : SoundSink {
    std::vector<Nanos> steps;
    void AdvanceTo(Nanos now) override { steps.push_back(now); }
  } sink;
  testing::ManualFrontend host;
  FolderMachine m(".");
  m.Attach(host);
  m.AttachSound(&sink);
  m.WaitRetrace();
  // 1000 microseconds are the 1'000'000 ns of the second step expected below.
  m.BiosWait(1000);
  m.AdvanceTo(kRetracePeriod);  // backwards: the clock stays, the sink hears nothing
  // Detached before the last wait, so that step is not recorded and two remain.
  m.AttachSound(nullptr);
  m.WaitRetrace();
  EXPECT_EQ(sink.steps, (std::vector<Nanos>{kRetracePeriod, kRetracePeriod + 1'000'000}));
}

}  // namespace
}  // namespace vesk

// What the terminal is to show: colours through the attribute controller and the DAC, blink, NUL as a blank.
#include <gtest/gtest.h>

#include "frontends/render/terminal_picture.h"
#include "platform/os/folder_machine.h"

namespace vesk {
namespace {

TEST(TerminalPicture, TheSixteenTextColoursInEachForm) {
  // VGA order (black, blue, green, cyan, red, magenta, brown, light grey, then
  // the light ones) into ANSI order, and onto the fixed part of the 256 colours.
  constexpr std::array<TermColour, 16> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  constexpr std::array<TermColour, 16> k256 = {16, 19, 34, 37, 124, 127, 130, 248,
                                               240, 63, 83, 87, 203, 207, 227, 231};
  const VgaDac dac;
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(ToTermColour(dac.TextColour(c), ColourMode::Palette16), kAnsi[c]) << "colour " << c;
    EXPECT_EQ(ToTermColour(dac.TextColour(c), ColourMode::Palette256), k256[c]) << "colour " << c;
  }
  EXPECT_EQ(ToTermColour(dac.TextColour(6), ColourMode::TrueColour), 0xAA5500u);
  EXPECT_EQ(SgrParameter(0xAA5500, ColourMode::TrueColour, false), "38;2;170;85;0");
  EXPECT_EQ(SgrParameter(203, ColourMode::Palette256, true), "48;5;203");
  // 16 colours: 30 to 37 and 40 to 47, the light ones from colour 8 on 90 to 97 and 100 to 107.
  struct Sgr16 {
    TermColour colour;
    bool background;
    const char* parameter;
  };
  for (const Sgr16 c : {Sgr16{0, false, "30"}, Sgr16{7, false, "37"}, Sgr16{8, false, "90"}, Sgr16{12, false, "94"},
                        Sgr16{15, false, "97"}, Sgr16{0, true, "40"}, Sgr16{4, true, "44"}, Sgr16{7, true, "47"},
                        Sgr16{8, true, "100"}, Sgr16{15, true, "107"}}) {
    EXPECT_EQ(SgrParameter(c.colour, ColourMode::Palette16, c.background), c.parameter)
        << "colour " << c.colour << (c.background ? " behind" : "");
  }
}

// In 16 colours the terminal's palette is set to the VGA's: every one of the 16
// entries, in ANSI order, and nothing beyond them.
TEST(TerminalPicture, TheTerminalsPaletteIsSetToAllSixteenVgaColours) {
  const std::string expected =
      "\x1b]4;0;rgb:00/00/00\x1b\\\x1b]4;1;rgb:aa/00/00\x1b\\\x1b]4;2;rgb:00/aa/00\x1b\\"
      "\x1b]4;3;rgb:aa/55/00\x1b\\\x1b]4;4;rgb:00/00/aa\x1b\\\x1b]4;5;rgb:aa/00/aa\x1b\\"
      "\x1b]4;6;rgb:00/aa/aa\x1b\\\x1b]4;7;rgb:aa/aa/aa\x1b\\\x1b]4;8;rgb:55/55/55\x1b\\"
      "\x1b]4;9;rgb:ff/55/55\x1b\\\x1b]4;10;rgb:55/ff/55\x1b\\\x1b]4;11;rgb:ff/ff/55\x1b\\"
      "\x1b]4;12;rgb:55/55/ff\x1b\\\x1b]4;13;rgb:ff/55/ff\x1b\\\x1b]4;14;rgb:55/ff/ff\x1b\\"
      "\x1b]4;15;rgb:ff/ff/ff\x1b\\";
  EXPECT_EQ(SixteenVgaColours(), expected);
}

TEST(TerminalPicture, ColoursComeThroughTheDacSoFadesAreSeen) {
  FolderMachine machine(".");
  machine.TextBuffer()[0] = 'A';
  machine.TextBuffer()[1] = 0x1E;  // yellow on blue
  machine.Out(port::kDacWriteIndex, 0x3E);  // colour 14 is DAC entry 62
  for (int v : {10, 20, 30}) machine.Out(port::kDacData, static_cast<std::uint8_t>(v));
  const TermPicture picture = PictureOf(machine.Frame(), ColourMode::TrueColour);
  EXPECT_EQ(picture.cells[0].glyph, U'A');
  EXPECT_EQ(picture.cells[0].fg, ToTermColour({10, 20, 30}, ColourMode::TrueColour));
  EXPECT_EQ(picture.cells[0].bg, 0x0000AAu);
}

TEST(TerminalPicture, BlinkingCharactersHideInTheirOffPhaseAndNulIsABlank) {
  FolderMachine machine(".");
  machine.TextBuffer()[0] = 0;
  machine.TextBuffer()[2] = 0xB0;
  machine.TextBuffer()[3] = 0x9F;  // blinking white on blue
  FrameView frame = machine.Frame();
  TermPicture shown = PictureOf(frame, ColourMode::TrueColour);
  EXPECT_EQ(shown.cells[0].glyph, U' ');
  EXPECT_EQ(shown.cells[1].glyph, U'\u2591');
  EXPECT_EQ(shown.cells[1].fg, 0xFFFFFFu);
  EXPECT_TRUE(shown.has_blink);
  frame.blink_visible = false;
  const TermPicture hidden = PictureOf(frame, ColourMode::TrueColour);
  EXPECT_EQ(hidden.cells[1].fg, hidden.cells[1].bg);
}

TEST(TerminalPicture, TheCursorIsTheCrtControllersWithItsShape) {
  FolderMachine machine(".");
  machine.SetCursorPosition({7, 3});
  machine.Bda().Write8(bda::kCursorColumn, 40);  // as GotoXY: the BIOS bytes alone
  EXPECT_EQ(PictureOf(machine.Frame(), ColourMode::TrueColour).cursor, (TermCursor{7, 3, false}));
  machine.SetCursorShape({0, 7});
  EXPECT_EQ(PictureOf(machine.Frame(), ColourMode::TrueColour).cursor, (TermCursor{7, 3, true}));
  machine.SetCursorShape({0x20, 0});
  EXPECT_FALSE(PictureOf(machine.Frame(), ColourMode::TrueColour).cursor);
}

}  // namespace
}  // namespace vesk

// The picture as kitty's strip images, taken by a model of what kitty holds:
// after every change (a row, a scroll, the cursor's blink; scaled, shrunk, in
// cells of another height) the strips shown are the renderer's frame bit for
// bit, no more images held than the pool, a scrolled row under 2 KB.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "frontends/terminal/kitty_picture.h"
#include "platform/os/folder_machine.h"
#include "tests/support/png_image.h"
#include "tests/terminal/noisy_screen.h"

namespace vesk {
namespace {

using testing::FillNoisily;
using testing::Image;

// One command of the protocol, its chunks joined, its data decoded.
struct Command {
  std::map<std::string, std::string> keys;
  std::string data;
  int row = 0;  // the cursor's cell, from 1
  int column = 0;
};

// Gathers six bits a digit and takes a byte off the top whenever eight or more are waiting. "QUI="
// gives 'A' after two digits with 4 bits left, then 'B' after the third with 2 left, which are
// dropped. Padding is skipped, and bits already used may shift out of the top unharmed.
std::string FromBase64(std::string_view text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = c == '=' ? nullptr : std::strchr(digits, c);
    if (!at) continue;
    bits = bits << 6 | static_cast<unsigned>(at - digits);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// The commands of `out`, each with the cell the cursor was last moved to.
std::vector<Command> CommandsIn(std::string_view out) {
  std::vector<Command> commands;
  std::string encoded;
  bool more = false;
  int row = 0, column = 0;
  for (std::size_t at = out.find('\x1b'); at != std::string_view::npos; at = out.find('\x1b', at + 1)) {
    if (out.substr(at, 2) == "\x1b[") {
      std::sscanf(std::string(out.substr(at, 12)).c_str(), "\x1b[%d;%dH", &row, &column);
      continue;
    }
    if (out.substr(at, 3) != "\x1b_G") continue;
    const std::size_t end = out.find("\x1b\\", at);
    const std::string_view body = out.substr(at + 3, end - at - 3);
    at = end;
    const std::size_t semicolon = body.find(';');
    std::map<std::string, std::string> keys;
    for (std::string_view control = body.substr(0, semicolon); !control.empty();) {
      const std::size_t comma = control.find(',');
      const std::string_view pair = control.substr(0, comma);
      keys[std::string(pair.substr(0, pair.find('=')))] = std::string(pair.substr(pair.find('=') + 1));
      control = comma == std::string_view::npos ? std::string_view() : control.substr(comma + 1);
    }
    if (!more) {
      commands.push_back({keys, {}, row, column});
      encoded.clear();
    }
    if (semicolon != std::string_view::npos) encoded += body.substr(semicolon + 1);
    more = keys["m"] == "1";
    if (!more) commands.back().data = FromBase64(encoded);
  }
  return commands;
}

// ReadPng takes a path, so the bytes pass through a temporary file, removed before returning. A
// picture that cannot be read becomes an empty Image, which fails the comparison with a rendered
// one.
Image Decoded(const std::string& png) {
  char path[] = "/tmp/kitty_picture_test_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, png.data(), png.size()), static_cast<ssize_t>(png.size()));
  close(fd);
  const auto image = testing::ReadPng(path);
  unlink(path);
  return image.value_or(Image{});
}

// The rows are text rows, end_row excluded: 5 and 7 give two rows, 2 * kCellHeight lines of
// pixels. The full frame is rendered every time and the band cut from it.
Image Rendered(const Machine& machine, int first_row = 0, int end_row = kRows) {
  std::vector<Pixel> pixels(kPictureWidth * kPictureHeight);
  RenderFrame(machine.Frame(), pixels);
  return Image{kPictureWidth, (end_row - first_row) * kCellHeight,
               std::vector<Pixel>(pixels.begin() + first_row * kCellHeight * kPictureWidth,
                                  pixels.begin() + end_row * kCellHeight * kPictureWidth)};
}


// Lines first to end - 1 of the frame's picture at `width` x `height`.
Image Shrunk(const Machine& machine, int width, int height, int first, int end) {
  std::vector<Pixel> pixels(kPictureWidth * kPictureHeight);
  RenderFrame(machine.Frame(), pixels);
  const ScaledPicture picture(pixels, width, height);
  Image image{width, end - first, std::vector<Pixel>(static_cast<std::size_t>(width * (end - first)))};
  for (int y = first; y < end; ++y) picture.Line(y, std::span(image.pixels).subspan(std::size_t(width * (y - first))));
  return image;
}

// What kitty holds of our images: their data and their one placement each
// (p=1), drawn into the picture's pixels as the terminal draws them.
struct KittyModel {
  PixelPlacement place;
  int cell_height;
  struct Placed {
    int row, column, x, y;
  };
  std::map<int, Image> images;
  std::map<int, Placed> placed;

  void Take(const std::string& out) {
    for (const Command& c : CommandsIn(out)) {
      const auto key = [&](const char* name) { return c.keys.contains(name) ? std::stoi(c.keys.at(name)) : 0; };
      const int id = key("i");
      const std::string action = c.keys.at("a");
      if (action == "d") {
        placed.erase(id);
        if (c.keys.at("d") == "I") images.erase(id);
        continue;
      }
      EXPECT_EQ(key("C"), 1) << "the terminal's cursor stays";
      EXPECT_EQ(key("p"), 1) << "one placement an image";
      if (action == "T") images[id] = Decoded(c.data);
      EXPECT_TRUE(images.contains(id)) << "image " << id << " placed before it was sent";
      placed[id] = {c.row - 1, c.column - 1, key("X"), key("Y")};
    }
  }
  Image Shown() const {
    Image shown{place.width, place.height, std::vector<Pixel>(std::size_t(place.width * place.height), 0xDEAD)};
    for (const auto& [id, at] : placed) {
      const Image& image = images.at(id);
      EXPECT_EQ(at.column, place.column);
      EXPECT_EQ(at.x, place.x);
      EXPECT_LT(at.y, cell_height) << "an offset within the cell";
      const int top = (at.row - place.row) * cell_height + at.y - place.y;
      for (int y = 0; y < image.height; ++y) {
        EXPECT_TRUE(top + y >= 0 && top + y < place.height) << "image " << id << " off the picture";
        if (top + y < 0 || top + y >= place.height) break;
        std::copy_n(image.pixels.begin() + y * image.width, image.width,
                    shown.pixels.begin() + (top + y) * place.width);
      }
    }
    return shown;
  }
};

int CountOf(const std::string& out, std::string_view action) {
  int n = 0;
  for (const Command& c : CommandsIn(out)) n += c.keys.at("a") == action;
  return n;
}

// Each row a line of an article's text, as a reader scrolls through one: every
// fourth one blank, so that rows of equal pixels show at once.
void WriteLine(Machine& machine, int row, int line) {
  const std::string text = line % 4 == 0 ? "" : "Line " + std::to_string(line) + " of a long article, scrolled.";
  for (int column = 0; column < kColumns; ++column) {
    const std::size_t cell = std::size_t(row * kColumns + column) * 2;
    machine.TextBuffer()[cell] = column < int(text.size()) ? static_cast<std::uint8_t>(text[column]) : ' ';
    machine.TextBuffer()[cell + 1] = static_cast<std::uint8_t>(0x17 + line % 3);
  }
}

TEST(KittyPicture, TheStripsShowTheRenderersFrameWithTheCursor) {
  FolderMachine machine(".");
  FillNoisily(machine);
  machine.SetCursorPosition({3, 2});  // the cursor in its shape at start, on row 2
  KittyPicture picture;
  KittyModel kitty{PixelPlacement{720, 400, 1, 4, 0, 7}, 16, {}, {}};
  std::string out;
  picture.Encode(machine.Frame(), kitty.place, kitty.cell_height, out);
  EXPECT_TRUE(out.starts_with("\x1b[2;5H")) << "the cursor to the picture's corner";
  EXPECT_EQ(CountOf(out, "T"), kRows) << "a strip a row";
  EXPECT_EQ(CommandsIn(out).at(0).keys.at("f"), "100");
  kitty.Take(out);
  EXPECT_EQ(kitty.Shown(), Rendered(machine));
  machine.SetCursorShape(CursorShape{0x20, 0});
  EXPECT_NE(kitty.Shown(), Rendered(machine)) << "the cursor is in the picture";
}

// Scaled, shrunk, and in cells that are not the picture's: after each change
// the strips kitty holds are the frame's picture; a changed row is sent alone,
// a scrolled row as its own strip with the others placed again, a blinking
// cursor's phases from strips held.
TEST(KittyPicture, AfterEachChangeTheStripsAreThePicture) {
  struct Case {
    const char* name;
    PixelPlacement place;
    int cell_height;
  };
  const Case cases[] = {
      {"1x", {720, 400, 0, 0, 0, 0}, 16},
      {"2x in cells of 17", {1440, 800, 1, 2, 3, 5}, 17},
      {"kitty's default window, shrunk", {639, 355, 1, 0, 0, 2}, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FolderMachine machine(".");
    FillNoisily(machine);
    KittyPicture picture;
    KittyModel kitty{c.place, c.cell_height, {}, {}};
    std::string out;
    const auto shows_the_frame = [&](const char* step) {
      kitty.Take(out);
      const bool shrunk = c.place.width < kPictureWidth;
      const Image frame = shrunk ? Shrunk(machine, c.place.width, c.place.height, 0, c.place.height)
                                 : testing::ScaleUp(Rendered(machine), c.place.width / kPictureWidth);
      EXPECT_EQ(kitty.Shown(), frame) << step;
      EXPECT_EQ(kitty.placed.size(), std::size_t(kRows)) << step << ": a strip a row, none left over";
      EXPECT_LE(kitty.images.size(), std::size_t(KittyPicture::kStrips)) << step;
    };
    picture.Encode(machine.Frame(), c.place, c.cell_height, out);
    shows_the_frame("whole");

    out.clear();
    picture.Encode(machine.Frame(), c.place, c.cell_height, out);
    EXPECT_EQ(out, "") << "nothing changed";

    for (const int cell : {5 * kColumns + 7, 6 * kColumns + 70, 9 * kColumns}) {  // a cell on rows 5, 6 and 9
      machine.TextBuffer()[cell * 2] = 'A';
      machine.TextBuffer()[cell * 2 + 1] = 0x1F;
    }
    out.clear();
    picture.Encode(machine.Frame(), c.place, c.cell_height, out);
    if (c.place.width >= kPictureWidth) {
      EXPECT_EQ(CountOf(out, "T"), 3) << "rows 5, 6 and 9 alone";
    }
    shows_the_frame("three rows changed");

    machine.SetCursorShape(CursorShape{0x20, 0});  // off, or its row would change with each scroll too
    for (int step = 0; step < 40; ++step) {
      std::memmove(machine.TextBuffer().data(), machine.TextBuffer().data() + kColumns * 2, kColumns * 2 * (kRows - 1));
      WriteLine(machine, kRows - 1, step);
      out.clear();
      picture.Encode(machine.Frame(), c.place, c.cell_height, out);
      if (c.place.width >= kPictureWidth) {
        EXPECT_LE(CountOf(out, "T"), 1) << "scroll " << step << ": the new row at most";
      }
      shows_the_frame(("scroll " + std::to_string(step)).c_str());
    }

    machine.SetCursorPosition({0, 0});
    for (const bool on : {true, false, true}) {
      machine.SetCursorShape(on ? CursorShape{14, 15} : CursorShape{0x20, 0});
      out.clear();
      picture.Encode(machine.Frame(), c.place, c.cell_height, out);
      shows_the_frame(on ? "the cursor on" : "the cursor off");
    }
    EXPECT_EQ(CountOf(out, "T"), 0) << "the cursor's phases are strips held";
  }
}

TEST(KittyPicture, AScrolledRowOfTextCostsAtMostTwoKilobytes) {
  FolderMachine machine(".");
  machine.SetCursorShape(CursorShape{0x20, 0});
  for (int row = 0; row < kRows; ++row) WriteLine(machine, row, row);
  KittyPicture picture;
  std::string out;
  picture.Encode(machine.Frame(), PixelPlacement{}, 16, out);
  for (int line = kRows; line < kRows + 10; ++line) {
    std::memmove(machine.TextBuffer().data(), machine.TextBuffer().data() + kColumns * 2, kColumns * 2 * (kRows - 1));
    WriteLine(machine, kRows - 1, line);
    out.clear();
    picture.Encode(machine.Frame(), PixelPlacement{}, 16, out);
    EXPECT_LE(out.size(), 2048u) << "line " << line;
  }
}

TEST(KittyPicture, APictureMovedIsSentWholeAfterOursAreDeleted) {
  FolderMachine machine(".");
  FillNoisily(machine);
  KittyPicture picture;
  std::string out;
  picture.Encode(machine.Frame(), PixelPlacement{}, 16, out);
  out.clear();
  const PixelPlacement moved{1440, 800, 2, 0, 0, 0};
  picture.Encode(machine.Frame(), moved, 16, out);
  EXPECT_TRUE(out.starts_with(KittyPicture::DeleteBytes())) << "the strips at the old size freed";
  EXPECT_EQ(CountOf(out, "T"), kRows);
  EXPECT_EQ(CountOf(KittyPicture::DeleteBytes(), "d"), KittyPicture::kStrips) << "every id of ours deleted";

  out.clear();
  picture.Forget();
  picture.Encode(machine.Frame(), moved, 16, out);
  EXPECT_EQ(CountOf(out, "T"), kRows) << "after Forget, every strip again";
}

}  // namespace
}  // namespace vesk

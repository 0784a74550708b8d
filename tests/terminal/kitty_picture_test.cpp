// The picture as kitty's images: the whole image decoded equal to the renderer's
// frame bit for bit (the cursor drawn in it), a changed row sent as an edit of
// that band alone, nothing for no change; shrunk, the image and its edits are
// the shrunk frame.
#include <gtest/gtest.h>
#include <unistd.h>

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
};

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

std::vector<Command> CommandsIn(std::string_view out) {
  std::vector<Command> commands;
  std::string encoded;
  bool more = false;
  for (std::size_t at = out.find("\x1b_G"); at != std::string_view::npos; at = out.find("\x1b_G", at)) {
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
      commands.push_back({keys, {}});
      encoded.clear();
    }
    if (semicolon != std::string_view::npos) encoded += body.substr(semicolon + 1);
    more = keys["m"] == "1";
    if (!more) commands.back().data = FromBase64(encoded);
  }
  return commands;
}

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

Image Rendered(const Machine& machine, int first_row = 0, int end_row = kRows) {
  std::vector<Pixel> pixels(kPictureWidth * kPictureHeight);
  RenderFrame(machine.Frame(), pixels);
  return Image{kPictureWidth, (end_row - first_row) * kCellHeight,
               std::vector<Pixel>(pixels.begin() + first_row * kCellHeight * kPictureWidth,
                                  pixels.begin() + end_row * kCellHeight * kPictureWidth)};
}


TEST(KittyPicture, TheWholeImageIsTheRenderersFrameWithTheCursor) {
  FolderMachine machine(".");
  FillNoisily(machine);
  machine.SetCursorPosition({3, 2});  // the cursor in its shape at start, on row 2
  KittyPicture picture;
  std::string out;
  picture.Encode(machine.Frame(), PixelPlacement{720, 400, 1, 4, 0, 7}, out);
  EXPECT_TRUE(out.starts_with("\x1b[2;5H")) << "the cursor to the picture's corner";
  const auto commands = CommandsIn(out);
  ASSERT_EQ(commands.size(), 1u);
  const auto& keys = commands[0].keys;
  EXPECT_EQ(keys.at("a"), "T");
  EXPECT_EQ(keys.at("f"), "100");
  EXPECT_EQ(keys.at("Y"), "7");
  EXPECT_EQ(keys.at("C"), "1") << "the terminal's cursor stays";
  EXPECT_GT(std::count(out.begin(), out.end(), '\x1b') - 1, 3) << "a noisy screen takes several chunks";
  const Image image = Decoded(commands[0].data);
  EXPECT_EQ(image, Rendered(machine));
  machine.SetCursorShape(CursorShape{0x20, 0});
  EXPECT_NE(image, Rendered(machine)) << "the cursor is in the picture";
}

TEST(KittyPicture, OnlyTheChangedRowsAreSentAsAnEditOfTheirBand) {
  FolderMachine machine(".");
  FillNoisily(machine);
  KittyPicture picture;
  const PixelPlacement place{1440, 800, 0, 0, 0, 0};
  std::string out;
  picture.Encode(machine.Frame(), place, out);
  EXPECT_EQ(Decoded(CommandsIn(out).at(0).data), testing::ScaleUp(Rendered(machine), 2));

  out.clear();
  picture.Encode(machine.Frame(), place, out);
  EXPECT_EQ(out, "") << "nothing changed";

  for (const int cell : {5 * kColumns + 7, 6 * kColumns + 70, 9 * kColumns}) {  // a cell on rows 5, 6 and 9
    machine.TextBuffer()[cell * 2] = 'A';
    machine.TextBuffer()[cell * 2 + 1] = 0x1F;
  }
  out.clear();
  picture.Encode(machine.Frame(), place, out);
  const auto commands = CommandsIn(out);
  ASSERT_EQ(commands.size(), 2u) << "rows 5 and 6 as one band, row 9 as another";
  struct Band {
    int first_row, end_row;
  };
  for (std::size_t i = 0; i < 2; ++i) {
    const Band band = i == 0 ? Band{5, 7} : Band{9, 10};
    const auto& keys = commands[i].keys;
    EXPECT_EQ(keys.at("a"), "f");
    EXPECT_EQ(keys.at("r"), "1") << "the root frame edited";
    EXPECT_EQ(keys.at("X"), "1") << "its pixels replaced";
    EXPECT_EQ(keys.at("y"), std::to_string(band.first_row * kCellHeight * 2));
    EXPECT_EQ(Decoded(commands[i].data), testing::ScaleUp(Rendered(machine, band.first_row, band.end_row), 2));
  }

  out.clear();
  picture.Forget();
  picture.Encode(machine.Frame(), place, out);
  EXPECT_EQ(CommandsIn(out).at(0).keys.at("a"), "T") << "after Forget, the whole image again";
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

TEST(KittyPicture, AShrunkPictureAndItsEditsAreTheShrunkFrame) {
  FolderMachine machine(".");
  FillNoisily(machine);
  KittyPicture picture;
  const PixelPlacement place{639, 355, 1, 0, 0, 2};  // kitty's default window
  std::string out;
  picture.Encode(machine.Frame(), place, out);
  Image shown = Decoded(CommandsIn(out).at(0).data);
  EXPECT_EQ(shown, Shrunk(machine, 639, 355, 0, 355));

  machine.TextBuffer()[(5 * kColumns + 7) * 2] = 'A';
  machine.TextBuffer()[(5 * kColumns + 7) * 2 + 1] = 0x1F;
  out.clear();
  picture.Encode(machine.Frame(), place, out);
  const auto commands = CommandsIn(out);
  ASSERT_EQ(commands.size(), 1u);
  const Image band = Decoded(commands[0].data);
  const int y = std::stoi(commands[0].keys.at("y"));
  ASSERT_EQ(band.width, shown.width);
  std::copy(band.pixels.begin(), band.pixels.end(), shown.pixels.begin() + y * shown.width);
  EXPECT_EQ(shown, Shrunk(machine, 639, 355, 0, 355)) << "the edit at line " << y << " brings the image up to date";
}

}  // namespace
}  // namespace vesk

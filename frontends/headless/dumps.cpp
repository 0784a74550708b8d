/*
 * Turns the machine's screen into one of five file formats and reports any failure as a message,
 * an empty string meaning success. WriteDump picks the format by the path's extension and hands
 * the bytes to WriteBytes, except for the picture, which WriteFramePng writes itself.
 */
#include "frontends/headless/dumps.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "coloured_text/coloured_text.h"
#include "frontends/render/text_png.h"
#include "platform/cell.h"
#include "platform/cp437.h"

namespace vesk {
namespace {

std::string Failure(const std::filesystem::path& path) {
  return "cannot write " + path.string() + ": " + std::strerror(errno);
}

std::string WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  // A path that did not open fails here too, as its stream refuses the write. The flush pushes
  // buffered bytes out now, so that a full disk is noticed before success is returned.
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return Failure(path);
  return {};
}

std::string PaletteBytes(const Palette& dac) {
  std::string out;
  for (const Rgb666& e : dac) {
    out += static_cast<char>(e.r);
    out += static_cast<char>(e.g);
    out += static_cast<char>(e.b);
  }
  return out;
}

}  // namespace

std::string ScreenText(const ScreenBytes& screen) {
  std::string out;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) line += static_cast<char>(CellAt(screen, column, row).ch);
    out += Cp437ToUtf8(line) + "\n";
  }
  return out;
}

std::string WriteDump(const Machine& machine, const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  const ScreenBytes& screen = machine.Screen();
  if (ext == ".txt") return WriteBytes(path, ScreenText(screen));
  // The size is passed along because the buffer may hold zero bytes, which must not end the view.
  if (ext == ".bin") return WriteBytes(path, {reinterpret_cast<const char*>(screen.data()), screen.size()});
  if (ext == ".pal") return WriteBytes(path, PaletteBytes(machine.Dac().Entries()));
  if (ext == ".ans") return WriteBytes(path, ColouredRows(screen, kDumpColours));
  if (ext == ".png") return WriteFramePng(path, machine.Frame()) ? std::string() : Failure(path);
  // The match is exact, so ".TXT" or a name without an extension ends here.
  return "cannot dump to " + path.string() + ": the name must end in .txt, .bin, .pal, .png or .ans";
}

}  // namespace vesk

#include "host/console_output.h"

#include "platform/cell.h"
#include "platform/console_rows.h"
#include "platform/cp437.h"

namespace vesk {
namespace {

// The colour of a text attribute through the DAC, as a 24-bit SGR sequence; a
// black background as the terminal's own, so that on a light theme the banner
// is not a black box.
std::string Sgr(const Machine& machine, Attribute attr) {
  auto rgb = [&](int colour, int base) {
    const Rgb666 c = machine.Dac().TextColour(colour);
    if (base == 48 && c == Rgb666{0, 0, 0}) return std::string("49");
    return std::to_string(base) + ";2;" + std::to_string(SixToEight(c.r)) + ";" + std::to_string(SixToEight(c.g)) +
           ";" + std::to_string(SixToEight(c.b));
  };
  return "\x1b[0;" + rgb(attr.Foreground(), 38) + ";" + rgb(attr.Background(), 48) + "m";
}

}  // namespace

std::string ConsoleOutput(const Machine& machine, bool with_colour) {
  const ScreenBytes& screen = machine.Screen();
  const std::vector<int> lengths = ConsoleRowLengths(screen, machine.Bda().Read8(bda::kCursorRow));
  std::string out;
  for (std::size_t row = 0; row < lengths.size(); ++row) {
    int current = -1;
    for (int column = 0; column < lengths[row]; ++column) {
      const auto [ch, attr] = CellAt(screen, column, static_cast<int>(row));
      if (with_colour && attr.Byte() != current) {
        out += Sgr(machine, attr);
        current = attr.Byte();
      }
      out += Cp437ToUtf8(std::string(1, static_cast<char>(ch)));
    }
    if (with_colour && current != -1) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace vesk

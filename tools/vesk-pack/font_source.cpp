/*
 * Turns a font file of one of several formats into 256 glyphs of 16 bytes, and writes such a set
 * back out as PSF2. ImportFont looks at the leading bytes and hands the file to a format reader.
 * The PSF and BDF readers gather glyph bytes and, where the font gives one, a map from code point
 * to glyph number; Arrange then makes the final order from these. A raw set skips that step and is
 * copied as it is.
 */
#include "tools/vesk-pack/font_source.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/builtin_font.h"
#include "platform/cp437.h"
#include "platform/whole_number.h"
#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {
namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1HasTable = 0x02, kPsf1HasSequences = 0x04, kPsf1Has512 = 0x01;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::size_t kPsf2HeaderBytes = 32;

// Glyph number for each code point the font's Unicode table names.
using UnicodeTable = std::map<char32_t, std::size_t>;

// The caller must have checked that four bytes exist at `at`. The top byte is widened before its
// shift, because as an int a value of 0x80 or more would move into the sign bit; 20 00 00 00 gives
// 32.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Glyphs in code page 437 order: through the table when there is one, the
// adapter's glyph where the font lacks the character, glyph c for c without one.
ImportedFont Arrange(std::span<const std::uint8_t> glyphs, std::size_t count, const std::optional<UnicodeTable>& table) {
  // The glyphs start zeroed, which is what leaves position 0 blank when the font offers nothing
  // for it.
  ImportedFont font;
  for (int c = 0; c < 256; ++c) {
    std::optional<std::size_t> g;
    if (!table) {
      // With no table, a font of 128 glyphs fills 0 to 127 and the rest is borrowed.
      if (static_cast<std::size_t>(c) < count) g = static_cast<std::size_t>(c);
    } else if (const auto it = table->find(Cp437ToUnicode(static_cast<std::uint8_t>(c))); it != table->end()) {
      g = it->second;
    }
    // Both arrays are flat, so character 65 begins at byte 65 * 16 = 1040.
    auto out = font.glyphs.begin() + c * kGlyphBytes;
    if (g && *g < count) {
      std::copy_n(glyphs.begin() + static_cast<std::ptrdiff_t>(*g * kGlyphBytes), kGlyphBytes, out);
    } else if (c != 0) {  // NUL stays blank
      std::copy_n(BuiltinFont().begin() + c * kGlyphBytes, kGlyphBytes, out);
      ++font.borrowed;
    }
  }
  return font;
}

void Need(std::span<const std::uint8_t> bytes, std::size_t end, const std::filesystem::path& file) {
  if (bytes.size() < end) FailAtByte(file, static_cast<std::int64_t>(bytes.size()), "the font is cut short");
}

ImportedFont ImportPsf1(std::span<const std::uint8_t> bytes, const std::filesystem::path& file) {
  Need(bytes, 4, file);
  const std::uint8_t mode = bytes[2];
  if (bytes[3] != kGlyphBytes) FailAtByte(file, 3, "glyphs are " + std::to_string(bytes[3]) + " rows high, not 16");
  const std::size_t count = mode & kPsf1Has512 ? 512 : 256;
  const std::size_t table_start = 4 + count * kGlyphBytes;
  Need(bytes, table_start, file);
  std::optional<UnicodeTable> table;
  if (mode & (kPsf1HasTable | kPsf1HasSequences)) {
    table.emplace();
    std::size_t at = table_start;
    for (std::size_t g = 0; g < count; ++g) {
      // A glyph's list is 16-bit units up to 0xFFFF. After the first 0xFFFE the units belong to
      // sequences of several characters, which cannot name one cell, so they are read past but not
      // stored.
      bool in_sequence = false;
      for (;; at += 2) {
        Need(bytes, at + 2, file);
        const char32_t u = static_cast<char32_t>(bytes[at] | bytes[at + 1] << 8);
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) in_sequence = true;
        else if (!in_sequence) table->emplace(u, g);
      }
      // The break leaves `at` on the terminator; without this step the next glyph's list would
      // look empty.
      at += 2;
    }
  }
  return Arrange(bytes.subspan(4), count, table);
}

ImportedFont ImportPsf2(std::span<const std::uint8_t> bytes, const std::filesystem::path& file) {
  Need(bytes, kPsf2HeaderBytes, file);
  const std::uint32_t header = Le32(bytes, 8), flags = Le32(bytes, 12), count = Le32(bytes, 16),
                      charsize = Le32(bytes, 20), height = Le32(bytes, 24), width = Le32(bytes, 28);
  if (width != 8 || height != 16 || charsize != kGlyphBytes) {
    FailAtByte(file, 20, "glyphs are " + std::to_string(width) + "x" + std::to_string(height) + ", not 8x16");
  }
  if (count > 65536) FailAtByte(file, 16, "more than 65536 glyphs");
  // Glyphs start where the file says its header ends, which may lie past the 32 bytes read here.
  // Checking through to the table's start also makes the subspan at the end valid.
  const std::size_t table_start = header + static_cast<std::size_t>(count) * kGlyphBytes;
  Need(bytes, table_start, file);
  std::optional<UnicodeTable> table;
  if (flags & kPsf2HasTable) {
    table.emplace();
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()) + table_start, bytes.size() - table_start);
    for (std::size_t g = 0; g < count; ++g) {
      // Neither 0xFF nor 0xFE occurs in UTF-8, so both can be searched for before decoding.
      const std::size_t end = rest.find('\xFF');
      if (end == std::string_view::npos) FailAtByte(file, static_cast<std::int64_t>(bytes.size()), "the Unicode table is cut short");
      // Only the single characters before the first 0xFE count. With no 0xFE, or one in a later
      // glyph's entry, the minimum falls back to `end`, npos being the largest value.
      std::string_view entry = rest.substr(0, std::min(end, rest.find('\xFE')));
      while (auto u = DecodeUtf8(entry)) table->emplace(*u, g);
      rest.remove_prefix(end + 1);
    }
  }
  return Arrange(bytes.subspan(header), count, table);
}

// BDF: glyphs placed in the 8x16 cell by their BBX against the font's bounding box.
class BdfReader {
 public:
  BdfReader(std::span<const std::uint8_t> bytes, const std::filesystem::path& file)
      : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file_(file) {}

  ImportedFont Read() {
    std::vector<std::uint8_t> glyphs;
    UnicodeTable by_code;
    std::istringstream in{std::string(text_)};
    std::string line;
    int encoding = -1, bbx_w = 0, bbx_h = 0, bbx_x = 0, bbx_y = 0;
    bool box_seen = false, code_page = false;
    while (std::getline(in, line)) {
      ++line_number_;
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (key == "FONTBOUNDINGBOX") {
        words >> box_w_ >> box_h_ >> box_x_ >> box_y_;
        if (!InRange(box_x_) || !InRange(box_y_)) Bad("FONTBOUNDINGBOX offsets out of range");
        if (box_w_ != 8 || box_h_ != 16) Bad("the font's cells are " + std::to_string(box_w_) + "x" + std::to_string(box_h_) + ", not 8x16");
        box_seen = true;
      } else if (key == "CHARSET_REGISTRY") {
        std::string value;
        std::getline(words, value);
        code_page = value.find("437") != std::string::npos || value.find("IBM") != std::string::npos;
      } else if (key == "ENCODING") {
        words >> encoding;
      } else if (key == "BBX") {
        words >> bbx_w >> bbx_h >> bbx_x >> bbx_y;
        if (!InRange(bbx_w) || !InRange(bbx_h) || !InRange(bbx_x) || !InRange(bbx_y)) Bad("BBX out of range");
      } else if (key == "BITMAP") {
        if (!box_seen) Bad("BITMAP before FONTBOUNDINGBOX");
        // Read even for a glyph with no usable encoding, so that its rows are consumed and the
        // line count stays right.
        const auto glyph = ReadBitmap(in, bbx_w, bbx_h, bbx_x, bbx_y);
        if (encoding >= 0) {
          // Code page numbers become Unicode first, because Arrange looks characters up by code
          // point: 130 is stored as U+00E9.
          const char32_t u = code_page && encoding < 256 ? Cp437ToUnicode(static_cast<std::uint8_t>(encoding))
                                                          : static_cast<char32_t>(encoding);
          // The bytes stored so far give the new glyph's number, so this must precede the insert.
          // A repeated code point keeps its first glyph; the later bytes stay unreferenced.
          by_code.emplace(u, glyphs.size() / kGlyphBytes);
          glyphs.insert(glyphs.end(), glyph.begin(), glyph.end());
        }
        // Reset so that a following glyph without an ENCODING is not filed under this one's
        // number.
        encoding = -1;
      }
    }
    if (!box_seen) Fail(file_, "not a BDF font with a FONTBOUNDINGBOX");
    return Arrange(glyphs, glyphs.size() / kGlyphBytes, by_code);
  }

 private:
  [[noreturn]] void Bad(const std::string& what) const { FailAtLine(file_, line_number_, what); }
  // Sizes and offsets of a glyph of an 8x16 font are small; these bounds keep the
  // cell arithmetic far from overflowing.
  static bool InRange(int v) { return v >= -1024 && v <= 1024; }

  std::array<std::uint8_t, kGlyphBytes> ReadBitmap(std::istringstream& in, int w, int h, int x, int y) {
    std::array<std::uint8_t, kGlyphBytes> glyph{};
    // With a font box of 8 16 0 -4 and a glyph box of 8 8 0 0, top is 16 - 4 - 8 = 4, so the
    // bitmap fills rows 4 to 11.
    const int top = box_h_ + box_y_ - (y + h);  // cell row of the bitmap's first row
    const int shift = x - box_x_;
    std::string row;
    for (int r = 0; r < h; ++r) {
      if (!std::getline(in, row)) Bad("the font ends inside a BITMAP");
      ++line_number_;
      const auto byte = ParseWholeNumber<unsigned>(std::string_view(row).substr(0, 2), 16);
      if (!byte || row == "ENDCHAR") Bad("a BITMAP row is not hexadecimal");
      const unsigned value = *byte;
      const int cell_row = top + r;
      // Rows that fall outside the cell are still read, but dropped. A shift of 2 turns 0xC0 into
      // 0x30.
      if (cell_row >= 0 && cell_row < kGlyphBytes && w > 0 && shift >= 0 && shift < 8) {
        glyph[cell_row] = static_cast<std::uint8_t>(value >> shift);
      }
    }
    return glyph;
  }

  std::string_view text_;
  const std::filesystem::path& file_;
  std::int64_t line_number_ = 0;
  int box_w_ = 0, box_h_ = 0, box_x_ = 0, box_y_ = 0;
};

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

ImportedFont ImportFont(std::span<const std::uint8_t> bytes, const std::filesystem::path& file) {
  if (StartsWith(bytes, kPsf2Magic)) return ImportPsf2(bytes, file);
  if (StartsWith(bytes, kPsf1Magic)) return ImportPsf1(bytes, file);
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 9)) == "STARTFONT") {
    return BdfReader(bytes, file).Read();
  }
  if (bytes.size() != kFontBytes) {
    Fail(file, "not a PSF or BDF font, and " + std::to_string(bytes.size()) + " bytes are not the 4096 of a raw 8x16 set");
  }
  ImportedFont font;
  std::ranges::copy(bytes, font.glyphs.begin());
  return font;
}

std::vector<std::uint8_t> ExportPsf2(const FontBytes& font) {
  std::vector<std::uint8_t> out(kPsf2Magic, kPsf2Magic + 4);
  // Seven fields after the four magic bytes make the 32-byte header, in the order ImportPsf2 reads
  // them; the table then starts at 32 + 4096 = 4128.
  for (const std::uint32_t v : {0u, static_cast<std::uint32_t>(kPsf2HeaderBytes), kPsf2HasTable, 256u,
                                static_cast<std::uint32_t>(kGlyphBytes), 16u, 8u}) {
    PutLe32(out, v);
  }
  out.insert(out.end(), font.begin(), font.end());
  for (int c = 0; c < 256; ++c) {
    const std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(c)), false);
    out.insert(out.end(), utf8.begin(), utf8.end());
    out.push_back(0xFF);
  }
  return out;
}

}  // namespace vesk::pack

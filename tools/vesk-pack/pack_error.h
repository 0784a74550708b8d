// The tool's one kind of failure: bad input or an unwritable output, told in a
// line that names the file, where in it, and what is wrong (a line for each
// fault when a build finds several), and the place names its warnings use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk::pack {

struct PackError : std::runtime_error {
  explicit PackError(const std::string& line) : std::runtime_error(line), lines{line} {}
  explicit PackError(std::vector<std::string> all);
  std::vector<std::string> lines;  // what() holds them joined by newlines
};

// "file: line L: " or, with a column, "file: line L, column C: ".
std::string AtLine(const std::filesystem::path& file, std::int64_t line, std::int64_t column = 0);

[[noreturn]] void FailAtLine(const std::filesystem::path& file, std::int64_t line, const std::string& what);
[[noreturn]] void FailAtByte(const std::filesystem::path& file, std::int64_t byte, const std::string& what);
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what);

// The most an input of each kind may hold. Inputs come from downloads and other
// people's folders: a gzip bomb or /dev/zero named as a font is refused with one
// line once it passes its limit, before it fills memory.
struct InputLimit {
  std::size_t max_bytes;
  const char* kind;  // names the input in the refusal: "a font is at most 16 MiB"
};
inline constexpr InputLimit kManifestLimit{1u << 20, "a manifest"};
inline constexpr InputLimit kSourceLimit{16u << 20, "an article source"};
inline constexpr InputLimit kFontLimit{16u << 20, "a font"};
// The reader addresses bodies with 32-bit offsets; no issue comes near this.
inline constexpr InputLimit kDataFileLimit{256u << 20, "a data file"};

// The whole file; a gzip file is unpacked (console fonts come as .psf.gz), and
// the limit holds for what it unpacks to.
std::vector<std::uint8_t> ReadInputFile(const std::filesystem::path& file, InputLimit limit);
// The whole file as stored, never unpacked: a data file is read as the reader reads it.
std::vector<std::uint8_t> ReadRawFile(const std::filesystem::path& file, InputLimit limit);
// Writes `target` through a ReplacingFile (platform/os/replacing_file.h): it appears
// only when every byte is written, a failed run leaves no output behind, and a
// link planted beside it is never followed.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace vesk::pack

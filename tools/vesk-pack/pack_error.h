// The tool's one kind of failure: bad input or an unwritable output, told in one
// line that names the file, where in it, and what is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk::pack {

struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void FailAtLine(const std::filesystem::path& file, std::int64_t line, const std::string& what);
[[noreturn]] void FailAtByte(const std::filesystem::path& file, std::int64_t byte, const std::string& what);
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what);

// The whole file; a gzip file is unpacked (console fonts come as .psf.gz).
std::vector<std::uint8_t> ReadInputFile(const std::filesystem::path& file);
// Writes a temporary file beside `target` and renames it over the target only
// when every byte is written, so a failed run leaves no output behind.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace vesk::pack

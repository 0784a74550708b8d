#include "tools/vesk-pack/pack_error.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace vesk::pack {

void FailAtLine(const std::filesystem::path& file, std::int64_t line, const std::string& what) {
  throw PackError(file.string() + ": line " + std::to_string(line) + ": " + what);
}

void FailAtByte(const std::filesystem::path& file, std::int64_t byte, const std::string& what) {
  throw PackError(file.string() + ": byte " + std::to_string(byte) + ": " + what);
}

void Fail(const std::filesystem::path& file, const std::string& what) { throw PackError(file.string() + ": " + what); }

std::vector<std::uint8_t> ReadInputFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) Fail(file, "is a directory");
  // gzread passes a file that is not gzip through unchanged.
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzopen(file.c_str(), "rb"), gzclose);
  if (!in) Fail(file, std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  int got = 0;
  while ((got = gzread(in.get(), chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  if (got < 0) Fail(file, "cannot be read (a damaged gzip file?)");
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path temporary =
      target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()));
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) Fail(target, std::string("cannot be written: ") + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const int error = errno;
  if (std::fclose(out) != 0 || !written) {
    std::filesystem::remove(temporary);
    Fail(target, std::string("cannot be written: ") + std::strerror(written ? errno : error));
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary);
    Fail(target, "cannot be written: " + ec.message());
  }
}

}  // namespace vesk::pack

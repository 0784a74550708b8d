#include "tools/vesk-pack/pack_error.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/os/host_file.h"
#include "platform/os/replacing_file.h"
#include "tools/vesk-pack/gzip_file.h"

namespace vesk::pack {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

PackError::PackError(std::vector<std::string> all) : std::runtime_error(Joined(all)), lines(std::move(all)) {}

std::string AtLine(const std::filesystem::path& file, std::int64_t line, std::int64_t column) {
  return file.string() + ": line " + std::to_string(line) + (column > 0 ? ", column " + std::to_string(column) : "") +
         ": ";
}

void FailAtLine(const std::filesystem::path& file, std::int64_t line, const std::string& what) {
  throw PackError(AtLine(file, line) + what);
}

void FailAtByte(const std::filesystem::path& file, std::int64_t byte, const std::string& what) {
  throw PackError(file.string() + ": byte " + std::to_string(byte) + ": " + what);
}

void Fail(const std::filesystem::path& file, const std::string& what) { throw PackError(file.string() + ": " + what); }

namespace {

[[noreturn]] void RefuseLarger(const std::filesystem::path& file, InputLimit limit) {
  Fail(file, std::string("is larger than ") + limit.kind + " can be (" + std::to_string(limit.max_bytes >> 20) + " MiB)");
}

// Reads chunks from `read` until it gives 0 (the end) or below 0 (an error, told
// as `read_error`), refusing the input once it passes the limit.
template <typename Read>
std::vector<std::uint8_t> ReadBounded(const std::filesystem::path& file, InputLimit limit, const char* read_error,
                                      Read read) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  long got = 0;
  while ((got = read(chunk, sizeof chunk)) > 0) {
    if (bytes.size() + static_cast<std::size_t>(got) > limit.max_bytes) RefuseLarger(file, limit);
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  if (got < 0) Fail(file, read_error);
  return bytes;
}

// The file opened for reading without waiting (a FIFO would block in open for a
// writer that never comes) and only when it is a regular file, as the reader
// takes its files; the stream, or the one line that says why not.
std::FILE* OpenRegularFile(const std::filesystem::path& file) {
  std::FILE* stream = nullptr;
  const int error = OpenRegularForReading(file, stream);
  if (error == 0) return stream;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) Fail(file, "is a directory");
  if (std::filesystem::exists(file, ec)) Fail(file, "is not a regular file (a FIFO, device or socket)");
  Fail(file, std::strerror(error));
}

}  // namespace

std::vector<std::uint8_t> ReadInputFile(const std::filesystem::path& file, InputLimit limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> raw(OpenRegularFile(file), std::fclose);
  // gzread passes a file that is not gzip through unchanged.
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> in(GzipReaderOn(raw.get()), gzclose);
  if (!in) Fail(file, std::strerror(errno));
  return ReadBounded(file, limit, "cannot be read (a damaged gzip file?)",
                     [&](std::uint8_t* to, unsigned size) -> long { return gzread(in.get(), to, size); });
}

std::vector<std::uint8_t> ReadRawFile(const std::filesystem::path& file, InputLimit limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(OpenRegularFile(file), std::fclose);
  // A file on disk says its size: a huge one is refused before a byte is read.
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) > limit.max_bytes && !ec) RefuseLarger(file, limit);
  return ReadBounded(file, limit, "cannot be read", [&](std::uint8_t* to, unsigned size) -> long {
    const std::size_t got = std::fread(to, 1, size, in.get());
    return got == 0 && std::ferror(in.get()) ? -1 : static_cast<long>(got);
  });
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  if (const int error = WriteFileReplacing(target, bytes)) Fail(target, std::string("cannot be written: ") + std::strerror(error));
}

}  // namespace vesk::pack

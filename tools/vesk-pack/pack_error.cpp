#include "tools/vesk-pack/pack_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/replacing_file.h"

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
// takes its files; the descriptor, or the one line that says why not.
int OpenRegularFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(file, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fail(file, S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file (a FIFO, device or socket)");
  }
  return fd;
}

}  // namespace

std::vector<std::uint8_t> ReadInputFile(const std::filesystem::path& file, InputLimit limit) {
  const int fd = OpenRegularFile(file);
  // gzread passes a file that is not gzip through unchanged.
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzdopen(fd, "rb"), gzclose);
  if (!in) {
    ::close(fd);
    Fail(file, std::strerror(errno));
  }
  return ReadBounded(file, limit, "cannot be read (a damaged gzip file?)",
                     [&](std::uint8_t* to, unsigned size) -> long { return gzread(in.get(), to, size); });
}

std::vector<std::uint8_t> ReadRawFile(const std::filesystem::path& file, InputLimit limit) {
  const int fd = OpenRegularFile(file);
  // A file on disk says its size: a huge one is refused before a byte is read.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > limit.max_bytes) {
    ::close(fd);
    RefuseLarger(file, limit);
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(::fdopen(fd, "rb"), std::fclose);
  if (!in) {
    ::close(fd);
    Fail(file, std::strerror(errno));
  }
  return ReadBounded(file, limit, "cannot be read", [&](std::uint8_t* to, unsigned size) -> long {
    const std::size_t got = std::fread(to, 1, size, in.get());
    return got == 0 && std::ferror(in.get()) ? -1 : static_cast<long>(got);
  });
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  if (const int error = WriteFileReplacing(target, bytes)) Fail(target, std::string("cannot be written: ") + std::strerror(error));
}

}  // namespace vesk::pack

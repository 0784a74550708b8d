#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>

namespace vesk {
namespace {

constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomCharacters = 6;
constexpr int kAttempts = 100;  // names taken by chance before giving up
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

std::string RandomPart() {
  std::random_device random;  // the kernel's randomness: the name cannot be guessed ahead
  std::string part;
  for (int i = 0; i < kRandomCharacters; ++i) part += kNameCharacters[random() % kNameCharacters.size()];
  return part;
}

// Whether writing `target` in place would be refused: an existing file with no
// write bit for anyone (refused to root too, as DOS refuses a read-only file),
// or one the user may not write. A link is judged by the file it points to.
int RefusedTarget(const std::filesystem::path& target) {
  struct stat st {};
  // Nothing there yet, or a dangling link; a name ending in a separator names a folder.
  if (::stat(target.c_str(), &st) != 0) return target.filename().empty() ? ENOENT : 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return 0;
  if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return EACCES;
  return 0;
}

// Writes all of `bytes` through `write_some` (a write(2) of a part), going on
// after short writes and interruptions.
int WriteWhole(std::span<const std::uint8_t> bytes, const std::function<ssize_t(std::span<const std::uint8_t>)>& write_some) {
  while (!bytes.empty()) {
    const ssize_t n = write_some(bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

int ReplacingFile::Create(const std::filesystem::path& target) {
  Discard();
  if (const int refused = RefusedTarget(target)) return refused;
  target_ = target;
  const std::filesystem::path dir = target.parent_path();
  const std::string stem = target.filename().string() + std::string(kMarker);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::filesystem::path candidate = dir / (stem + RandomPart());
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) {
      descriptor_ = fd;
      temporary_ = candidate;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int ReplacingFile::Write(std::span<const std::uint8_t> bytes) {
  if (descriptor_ < 0) return EBADF;
  return WriteWhole(bytes, [&](std::span<const std::uint8_t> part) {
    return ::write(descriptor_, part.data(), part.size());
  });
}

int ReplacingFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (descriptor_ < 0) return EBADF;
  return WriteWhole(bytes, [&](std::span<const std::uint8_t> part) {
    const ssize_t n = ::pwrite(descriptor_, part.data(), part.size(), static_cast<off_t>(offset));
    if (n > 0) offset += n;
    return n;
  });
}

int ReplacingFile::WriteStream(const std::function<bool(std::FILE*)>& write) {
  if (descriptor_ < 0) return EBADF;
  const int copy = ::dup(descriptor_);
  std::FILE* stream = copy < 0 ? nullptr : ::fdopen(copy, "wb");
  if (!stream) {
    const int error = errno;
    if (copy >= 0) ::close(copy);
    return error;
  }
  errno = 0;
  const bool written = write(stream);
  const int error = errno;
  if (std::fclose(stream) != 0) return errno;
  return written ? 0 : (error ? error : EIO);
}

int ReplacingFile::Commit() {
  if (descriptor_ < 0) return EBADF;
  struct stat existing {};
  // A file replaced keeps who may read and write it (a 0600 file stays 0600).
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(descriptor_, existing.st_mode & 0777) != 0) {
    const int error = errno;
    Discard();
    return error;
  }
  const int closed = ::close(std::exchange(descriptor_, -1));
  if (closed != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return error;
  }
  temporary_.clear();
  return 0;
}

void ReplacingFile::Discard() {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::FILE* CreateNewFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

int WriteFileReplacing(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  ReplacingFile file;
  if (const int error = file.Create(target)) return error;
  if (const int error = file.Write(bytes)) return error;
  return file.Commit();
}

}  // namespace vesk

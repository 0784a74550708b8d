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

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

int ReplacingFile::Create(const std::filesystem::path& target) {
  Discard();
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
  while (!bytes.empty()) {
    const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return 0;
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

int WriteFileReplacing(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  ReplacingFile file;
  if (const int error = file.Create(target)) return error;
  if (const int error = file.Write(bytes)) return error;
  return file.Commit();
}

}  // namespace vesk

#include "platform/os/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace vesk {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool EntryExists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

int OpenRegularDescriptor(const std::filesystem::path& path, int& descriptor) {
  // Not blocking: a FIFO would wait here for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ENOENT;  // only regular files hold data
  }
  descriptor = fd;
  return 0;
}

int OpenRegularForReading(const std::filesystem::path& path, std::FILE*& file) {
  int fd = -1;
  if (const int error = OpenRegularDescriptor(path, fd)) return error;
  file = ::fdopen(fd, "rb");
  if (file) return 0;
  const int error = errno;
  ::close(fd);
  return error;
}

int ReadDescriptorAt(int descriptor, std::int64_t offset, std::span<std::uint8_t> into, std::size_t& count) {
  count = 0;
  while (count < into.size()) {
    const ssize_t n = ::pread(descriptor, into.data() + count, into.size() - count, static_cast<off_t>(offset + static_cast<std::int64_t>(count)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;  // the end of the file
    count += static_cast<std::size_t>(n);
  }
  return 0;
}

int StateOfDescriptor(int descriptor, FileState& state) {
  struct stat st {};
  if (::fstat(descriptor, &st) != 0) return errno;
  // Not the change time: a rename over the file's name changes that too.
  state = {.size = st.st_size, .written = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
  return 0;
}

std::FILE* OpenStream(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int RefusedAsTarget(const std::filesystem::path& target) {
  struct stat st {};
  // Nothing there yet, or a dangling link; a name ending in a separator names a folder.
  if (::stat(target.c_str(), &st) != 0) return target.filename().empty() ? ENOENT : 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return 0;
  // Refused to root too, as DOS refuses a read-only file.
  if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return EACCES;
  return 0;
}

int CreateExclusive(const std::filesystem::path& path, int& descriptor) {
  descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  return descriptor < 0 ? errno : 0;
}

namespace {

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

int WriteDescriptor(int descriptor, std::span<const std::uint8_t> bytes) {
  return WriteWhole(bytes, [&](std::span<const std::uint8_t> part) { return ::write(descriptor, part.data(), part.size()); });
}

int WriteDescriptorAt(int descriptor, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  return WriteWhole(bytes, [&](std::span<const std::uint8_t> part) {
    const ssize_t n = ::pwrite(descriptor, part.data(), part.size(), static_cast<off_t>(offset));
    if (n > 0) offset += n;
    return n;
  });
}

std::FILE* StreamOnCopy(int descriptor) {
  const int copy = ::dup(descriptor);
  std::FILE* stream = copy < 0 ? nullptr : ::fdopen(copy, "wb");
  if (!stream && copy >= 0) {
    const int error = errno;
    ::close(copy);
    errno = error;
  }
  return stream;
}

int KeepPermissions(int descriptor, const std::filesystem::path& target) {
  struct stat existing {};
  // A file replaced keeps who may read and write it (a 0600 file stays 0600).
  if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return 0;
  return ::fchmod(descriptor, existing.st_mode & 0777) == 0 ? 0 : errno;
}

int CloseDescriptor(int descriptor) { return ::close(descriptor) == 0 ? 0 : errno; }

int RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void RemoveEntry(const std::filesystem::path& path) { ::unlink(path.c_str()); }

bool NameIsNotAFile(std::string_view) { return false; }

std::filesystem::path OwnExecutable() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

}  // namespace vesk

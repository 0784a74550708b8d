/*
 * Writes go to a temporary file, which a rename then puts in the target's place. Create must
 * succeed before a write or Commit; without an open descriptor these return EBADF. A failed write
 * leaves the temporary file in place until Discard, which the destructor, a failed Commit and the
 * next Create run.
 */
#include "platform/os/replacing_file.h"

#include <cerrno>
#include <random>
#include <string>
#include <utility>

#include "platform/os/host_file.h"
#include "platform/os/utf8_path.h"

namespace vesk {
namespace {

constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomCharacters = 6;
constexpr int kAttempts = 100;  // names taken by chance before giving up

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
  if (const int refused = RefusedAsTarget(target)) return refused;
  target_ = target;
  const std::filesystem::path dir = target.parent_path();
  const std::string stem = Utf8Of(target.filename()) + std::string(kMarker);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // In the target's own folder, since a plain rename cannot cross file systems; "a.dat" may give
    // "a.dat.vesk-partial-x7Kq2B".
    const std::filesystem::path candidate = dir / PathFromUtf8(stem + RandomPart());
    const int error = CreateExclusive(candidate, descriptor_);
    if (error == 0) {
      // Set only once the file is ours, so Discard cannot remove another's entry of that name.
      temporary_ = candidate;
      return 0;
    }
    descriptor_ = -1;
    // Only a taken name is worth another try.
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int ReplacingFile::Write(std::span<const std::uint8_t> bytes) {
  if (descriptor_ < 0) return EBADF;
  return WriteDescriptor(descriptor_, bytes);
}

int ReplacingFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (descriptor_ < 0) return EBADF;
  return WriteDescriptorAt(descriptor_, offset, bytes);
}

int ReplacingFile::WriteStream(const std::function<bool(std::FILE*)>& write) {
  if (descriptor_ < 0) return EBADF;
  std::FILE* stream = StreamOnCopy(descriptor_);
  if (!stream) return errno;
  // A writer that fails without setting errno then gives EIO, not a stale error.
  errno = 0;
  const bool written = write(stream);
  const int error = errno;
  // Closing flushes the stream's buffer, so it can fail after a good write; descriptor_ stays
  // open, as the stream has a copy.
  if (std::fclose(stream) != 0) return errno;
  return written ? 0 : (error ? error : EIO);
}

int ReplacingFile::Commit() {
  if (descriptor_ < 0) return EBADF;
  if (const int error = KeepPermissions(descriptor_, target_)) {
    Discard();
    return error;
  }
  // The member is -1 before the close, so Discard cannot close the descriptor twice.
  int error = CloseDescriptor(std::exchange(descriptor_, -1));
  if (error == 0) error = RenameReplacing(temporary_, target_);
  if (error != 0) {
    Discard();
    return error;
  }
  // The name now belongs to no file of ours; Discard must find nothing to remove.
  temporary_.clear();
  return 0;
}

void ReplacingFile::Discard() {
  if (descriptor_ >= 0) CloseDescriptor(std::exchange(descriptor_, -1));
  if (!temporary_.empty()) RemoveEntry(temporary_);
  temporary_.clear();
}

std::FILE* CreateNewFile(const std::filesystem::path& path) {
  int descriptor = -1;
  if (const int error = CreateExclusive(path, descriptor)) {
    errno = error;
    return nullptr;
  }
  std::FILE* file = StreamOnCopy(descriptor);
  // Saved because closing the descriptor may change errno.
  const int error = errno;
  CloseDescriptor(descriptor);
  errno = error;
  return file;
}

int WriteFileReplacing(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  ReplacingFile file;
  if (const int error = file.Create(target)) return error;
  if (const int error = file.Write(bytes)) return error;
  return file.Commit();
}

}  // namespace vesk

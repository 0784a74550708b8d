#include "platform/dos_files.h"

#include <cerrno>

#include "platform/program_halt.h"

namespace vesk {

int DosErrorFromErrno(int err, int otherwise) {
  switch (err) {
    case ENOENT: return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST: return dos_error::kAccessDenied;
    default: return otherwise;
  }
}

DosFiles::DosFiles(std::filesystem::path current_directory)
    : current_directory_(std::filesystem::absolute(current_directory).lexically_normal()) {}

DosFiles::~DosFiles() {
  for (auto& [handle, file] : open_) std::fclose(file);
}

std::filesystem::path DosFiles::Resolve(std::string_view name) const {
  const std::filesystem::path path(name);
  return path.is_absolute() ? path : current_directory_ / path;
}

std::FILE* DosFiles::File(Handle handle) const {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : it->second;
}

int DosFiles::Store(std::FILE* file, Handle& handle) {
  handle = next_handle_++;
  open_[handle] = file;
  return 0;
}

int DosFiles::Open(std::string_view name, Handle& handle) {
  const auto path = Resolve(name);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return dos_error::kAccessDenied;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return DosErrorFromErrno(errno, dos_error::kFileNotFound);
  return Store(file, handle);
}

int DosFiles::Create(std::string_view name, Handle& handle) {
  std::FILE* file = std::fopen(Resolve(name).c_str(), "wb");
  // Creating a file only fails to find its directory: DOS says path not found.
  if (!file && errno == ENOENT) return dos_error::kPathNotFound;
  if (!file) return DosErrorFromErrno(errno, dos_error::kAccessDenied);
  return Store(file, handle);
}

int DosFiles::Close(Handle handle) {
  std::FILE* file = File(handle);
  if (!file) return dos_error::kInvalidHandle;
  open_.erase(handle);
  return std::fclose(file) == 0 ? 0 : DosErrorFromErrno(errno, dos_error::kDiskWrite);
}

int DosFiles::Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count) {
  std::FILE* file = File(handle);
  if (!file) return dos_error::kInvalidHandle;
  count = std::fread(data.data(), 1, data.size(), file);
  return std::ferror(file) ? dos_error::kDiskRead : 0;
}

int DosFiles::Write(Handle handle, std::span<const std::uint8_t> data) {
  std::FILE* file = File(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (std::fwrite(data.data(), 1, data.size(), file) != data.size()) return dos_error::kDiskWrite;
  return 0;
}

int DosFiles::Seek(Handle handle, std::int64_t position) {
  std::FILE* file = File(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (position < 0) return dos_error::kDiskRead;
  return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0 ? 0 : dos_error::kDiskRead;
}

int DosFiles::Tell(Handle handle, std::int64_t& position) {
  std::FILE* file = File(handle);
  if (!file) return dos_error::kInvalidHandle;
  position = ftello(file);
  return position < 0 ? dos_error::kDiskRead : 0;
}

int DosFiles::Size(Handle handle, std::int64_t& size) {
  std::FILE* file = File(handle);
  if (!file) return dos_error::kInvalidHandle;
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return dos_error::kDiskRead;
  size = ftello(file);
  return fseeko(file, here, SEEK_SET) == 0 ? 0 : dos_error::kDiskRead;
}

int DosFiles::Rename(std::string_view from, std::string_view to) {
  std::error_code ec;
  std::filesystem::rename(Resolve(from), Resolve(to), ec);
  return ec ? DosErrorFromErrno(ec.value(), dos_error::kAccessDenied) : 0;
}

int DosFiles::Delete(std::string_view name) {
  std::error_code ec;
  if (!std::filesystem::remove(Resolve(name), ec)) return ec ? DosErrorFromErrno(ec.value(), dos_error::kAccessDenied) : dos_error::kFileNotFound;
  return 0;
}

std::string DosFiles::CurrentDirectory() const { return current_directory_.string(); }

char DosFiles::Separator() { return static_cast<char>(std::filesystem::path::preferred_separator); }

}  // namespace vesk

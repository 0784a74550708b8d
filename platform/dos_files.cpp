#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

std::optional<struct stat> Identity(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool EntryExists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

int DosErrorFromErrno(int err, int otherwise) {
  switch (err) {
    case ENOENT: return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EISDIR: return dos_error::kNameIsAFolder;
    case ENOSPC:
    case EDQUOT: return dos_error::kDiskWrite;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST: return dos_error::kAccessDenied;
    default: return otherwise;
  }
}

DosFiles::DosFiles(std::filesystem::path current_directory)
    : current_directory_(std::filesystem::absolute(current_directory).lexically_normal()) {}

DosFiles::~DosFiles() {
  for (auto& [handle, file] : open_) {
    if (file.reading) std::fclose(file.reading);
  }
}

void DosFiles::SetSearchPath(std::vector<std::filesystem::path> folders) { search_path_ = std::move(folders); }

void DosFiles::ProtectFromWrites(std::string_view name) { protected_names_.emplace_back(name); }

std::filesystem::path DosFiles::Resolve(std::string_view name) const {
  return MatchCase(current_directory_, HostName(name));
}

std::optional<std::filesystem::path> DosFiles::Find(std::string_view name) const {
  const std::filesystem::path host = HostName(name);
  if (auto here = MatchCase(current_directory_, host); EntryExists(here)) return here;
  if (host.has_parent_path()) return std::nullopt;  // the search path holds bare names only
  for (const auto& folder : search_path_) {
    const auto path = MatchCase(folder, host);
    if (EntryExists(path)) return path;
  }
  return std::nullopt;
}

bool DosFiles::IsProtected(const std::filesystem::path& target) const {
  const auto target_id = Identity(target);
  const auto parent_id = Identity(target.parent_path());
  const std::string file_name = target.filename().string();
  auto in_lookup_folder = [&] {
    if (!parent_id) return false;
    for (const auto& folder : search_path_) {
      const auto folder_id = Identity(folder);
      if (folder_id && SameFile(*parent_id, *folder_id)) return true;
    }
    const auto here_id = Identity(current_directory_);
    return here_id && SameFile(*parent_id, *here_id);
  };
  for (const std::string& name : protected_names_) {
    if (SameDosName(file_name, name) && in_lookup_folder()) return true;
    const auto found = Find(name);
    const auto found_id = found ? Identity(*found) : std::nullopt;
    if (target_id && found_id && SameFile(*target_id, *found_id)) return true;
  }
  return false;
}

std::FILE* DosFiles::Reading(Handle handle) const {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : it->second.reading;
}

DosFiles::Handle DosFiles::Store(OpenFile file) {
  const Handle handle = next_handle_++;
  open_[handle] = std::move(file);
  return handle;
}

int DosFiles::Open(std::string_view name, Handle& handle) {
  const auto path = Find(name);
  if (!path) return dos_error::kFileNotFound;
  // Not blocking: a FIFO would wait here for a writer that never comes.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno, dos_error::kFileNotFound);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos_error::kFileNotFound;  // only regular files hold data
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    return DosErrorFromErrno(error, dos_error::kTooManyOpenFiles);
  }
  handle = Store({.reading = file, .writing = nullptr});
  return 0;
}

int DosFiles::Create(std::string_view name, Handle& handle) {
  const auto target = Resolve(name);
  if (IsProtected(target)) return dos_error::kSharingViolation;
  auto file = std::make_unique<ReplacingFile>();
  if (const int error = file->Create(target)) {
    // Creating a file only fails to find its directory: DOS says path not found.
    return error == ENOENT ? dos_error::kPathNotFound : DosErrorFromErrno(error, dos_error::kAccessDenied);
  }
  handle = Store({.reading = nullptr, .writing = std::move(file)});
  return 0;
}

int DosFiles::Commit(Handle handle) {
  auto it = open_.find(handle);
  if (it == open_.end() || !it->second.writing) return dos_error::kInvalidHandle;
  const int error = it->second.writing->Commit();
  open_.erase(it);
  return error ? DosErrorFromErrno(error, dos_error::kDiskWrite) : 0;
}

int DosFiles::Close(Handle handle) {
  auto it = open_.find(handle);
  if (it == open_.end()) return dos_error::kInvalidHandle;
  std::FILE* file = it->second.reading;
  open_.erase(it);  // a created file not committed goes with it
  return !file || std::fclose(file) == 0 ? 0 : DosErrorFromErrno(errno, dos_error::kDiskWrite);
}

int DosFiles::Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count) {
  std::FILE* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  count = std::fread(data.data(), 1, data.size(), file);
  return std::ferror(file) ? dos_error::kDiskRead : 0;
}

int DosFiles::Write(Handle handle, std::span<const std::uint8_t> data) {
  auto it = open_.find(handle);
  if (it == open_.end()) return dos_error::kInvalidHandle;
  if (!it->second.writing) return dos_error::kAccessDenied;  // opened for reading
  return it->second.writing->Write(data) == 0 ? 0 : dos_error::kDiskWrite;
}

int DosFiles::Seek(Handle handle, std::int64_t position) {
  std::FILE* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (position < 0) return dos_error::kDiskRead;
  return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0 ? 0 : dos_error::kDiskRead;
}

int DosFiles::Size(Handle handle, std::int64_t& size) {
  std::FILE* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return dos_error::kDiskRead;
  size = ftello(file);
  return fseeko(file, here, SEEK_SET) == 0 ? 0 : dos_error::kDiskRead;
}

std::optional<std::string> DosFiles::CurrentDirectory() const { return DosName(current_directory_); }

char DosFiles::Separator() { return static_cast<char>(std::filesystem::path::preferred_separator); }

}  // namespace vesk

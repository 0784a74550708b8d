/*
 * Keeps a table from handle to open file, in which an entry holds either a stream for reading or a
 * replacing file for writing, never both. Open looks a name up through Find and stores a stream;
 * Create resolves it in the current directory, asks IsProtected and stores a replacing file. The
 * other calls look the handle up again and refuse one of the wrong kind. A created file must go
 * through Commit to take its target's place; Commit and Close both remove the entry.
 */
#include "platform/dos_files.h"

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/host_file.h"
#include "platform/program_halt.h"
#include "platform/utf8_path.h"

namespace vesk {

// `otherwise` is the caller's answer for an errno with no case here, so the same failure can read
// as file not found from Open and as a disk write error from Commit.
int DosErrorFromErrno(int err, int otherwise) {
  switch (err) {
    case ENOENT: return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EISDIR: return dos_error::kNameIsAFolder;
#ifdef EDQUOT  // a quota, where the host has them (Windows' C library does not)
    case EDQUOT:
#endif
    case ENOSPC: return dos_error::kDiskWrite;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST: return dos_error::kAccessDenied;
    default: return otherwise;
  }
}

// Made absolute once, so a later change of the process's working directory does not move the
// lookups.
DosFiles::DosFiles(std::filesystem::path current_directory)
    : current_directory_(std::filesystem::absolute(current_directory).lexically_normal()) {}

// Streams are raw pointers and need closing here; files still being written are released with the
// map, uncommitted.
DosFiles::~DosFiles() {
  for (auto& [handle, file] : open_) {
    if (file.reading) std::fclose(file.reading);
  }
}

void DosFiles::SetSearchPath(std::vector<std::filesystem::path> folders) { search_path_ = std::move(folders); }

void DosFiles::ProtectFromWrites(std::string_view name) { protected_names_.emplace_back(name); }

// Leaves out the search path, so a created file lands in the current directory or where its name's
// own folders lead.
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

// A target is refused for either of two reasons: it bears a protected name in a folder where Find
// looks, even if no such file exists yet, or it is the very file Find gives for a protected name,
// whatever the target itself is called.
bool DosFiles::IsProtected(const std::filesystem::path& target) const {
  const auto target_id = IdentityOf(target);
  const auto parent_id = IdentityOf(target.parent_path());
  const std::string file_name = Utf8Of(target.filename());
  auto in_lookup_folder = [&] {
    // A folder that does not exist has no identity; without this test it could match a missing
    // folder of the search path.
    if (!parent_id) return false;
    for (const auto& folder : search_path_) {
      if (IdentityOf(folder) == parent_id) return true;
    }
    return IdentityOf(current_directory_) == parent_id;
  };
  for (const std::string& name : protected_names_) {
    if (SameDosName(file_name, name) && in_lookup_folder()) return true;
    // Looked up afresh on each call, since files may have come or gone since the name was
    // protected.
    const auto found = Find(name);
    if (target_id && found && IdentityOf(*found) == target_id) return true;
  }
  return false;
}

// Gives nullptr for an unknown handle and for a created file alike, so Read, Seek and Size answer
// both with an invalid handle.
std::FILE* DosFiles::Reading(Handle handle) const {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : it->second.reading;
}

DosFiles::Handle DosFiles::Store(OpenFile file) {
  // Numbers only go up and are not handed out again, so a closed handle stays invalid instead of
  // reaching a newer file.
  const Handle handle = next_handle_++;
  open_[handle] = std::move(file);
  return handle;
}

int DosFiles::Open(std::string_view name, Handle& handle) {
  const auto path = Find(name);
  if (!path) return dos_error::kFileNotFound;
  std::FILE* file = nullptr;
  if (const int error = OpenRegularForReading(*path, file)) return DosErrorFromErrno(error, dos_error::kFileNotFound);
  handle = Store({.reading = file, .writing = nullptr});
  return 0;
}

int DosFiles::Create(std::string_view name, Handle& handle) {
  // DOS itself would have opened the device, not made a file.
  if (NameIsNotAFile(name)) return dos_error::kAccessDenied;
  // The protection test comes before the new file is made, so a refused name leaves nothing behind
  // on the disk.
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
  // The entry goes whether or not the commit succeeded: the handle is spent, and a caller who
  // wants to retry must create the file again.
  open_.erase(it);
  return error ? DosErrorFromErrno(error, dos_error::kDiskWrite) : 0;
}

int DosFiles::Close(Handle handle) {
  auto it = open_.find(handle);
  if (it == open_.end()) return dos_error::kInvalidHandle;
  // Taken out before the erase destroys the entry; it is null for a created file, which then
  // closes with 0.
  std::FILE* file = it->second.reading;
  open_.erase(it);  // a created file not committed goes with it
  return !file || std::fclose(file) == 0 ? 0 : DosErrorFromErrno(errno, dos_error::kDiskWrite);
}

int DosFiles::Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count) {
  std::FILE* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  // `count` is set even when the read fails; reaching the end is no error, just a smaller count, 0
  // once nothing is left.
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
  // The position is saved and put back, so asking the size between two reads does not disturb
  // them: at byte 10 of a 300-byte file it gives 300 and the next read still starts at 10.
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return dos_error::kDiskRead;
  size = ftello(file);
  return fseeko(file, here, SEEK_SET) == 0 ? 0 : dos_error::kDiskRead;
}

std::optional<std::string> DosFiles::CurrentDirectory() const { return DosName(current_directory_); }

char DosFiles::Separator() { return static_cast<char>(std::filesystem::path::preferred_separator); }

}  // namespace vesk

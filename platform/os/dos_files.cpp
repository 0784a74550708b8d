/*
 * Turns DOS calls into host file operations through one table of handles, whose entries hold
 * either a shared file for reading or a pending replacement for writing. Open looks a name up
 * through Find and Create through Resolve, so reading may reach the search path while a relative
 * name is created under the current directory. Held names keep their own share of the first file
 * opened, which later opens reuse; protected names are tested before a new file is made.
 * Registering a name affects only the Open and Create calls that come after it.
 */
#include "platform/os/dos_files.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/os/dos_names.h"
#include "platform/os/utf8_path.h"
#include "platform/program_halt.h"

namespace vesk {

// `otherwise` gives an unlisted errno the meaning of the failed step: EIO becomes kFileNotFound
// when OpenFound passes it, but kDiskWrite when Commit does.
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

// Sole owner of its descriptor, shared through shared_ptr: the descriptor closes when the last
// handle and the held entry have both dropped it. A copy would close the same descriptor twice.
class DosFiles::HostFile {
 public:
  // `held_as`: a held file's state when first opened, which it must keep.
  HostFile(int descriptor, std::filesystem::path path, std::optional<FileState> held_as)
      : descriptor_(descriptor), path_(std::move(path)), held_as_(held_as) {}
  ~HostFile() { CloseDescriptor(descriptor_); }  // read only: closing loses nothing
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  int Descriptor() const { return descriptor_; }
  const std::filesystem::path& Path() const { return path_; }
  bool AsOpened() const {
    FileState now;
    // A file that is not held passes without a look at the host. For a held one, a state that
    // cannot be read counts as changed.
    return !held_as_ || (StateOfDescriptor(descriptor_, now) == 0 && now == *held_as_);
  }

 private:
  int descriptor_;
  std::filesystem::path path_;
  std::optional<FileState> held_as_;
};

// Made absolute once, here, so a later change of the process's working directory does not move the
// machine's.
DosFiles::DosFiles(std::filesystem::path current_directory)
    : current_directory_(std::filesystem::absolute(current_directory).lexically_normal()) {}

DosFiles::~DosFiles() = default;

void DosFiles::SetSearchPath(std::vector<std::filesystem::path> folders) { search_path_ = std::move(folders); }

void DosFiles::ProtectFromWrites(std::string_view name) { protected_names_.emplace_back(name); }

void DosFiles::HoldForTheRun(std::string_view name) {
  // A name already listed in another case keeps its entry, and with it the file it may hold.
  if (!HeldAs(name)) held_.push_back({.name = std::string(name), .file = nullptr, .identity = std::nullopt});
}

const DosFiles::HeldName* DosFiles::HeldAs(std::string_view name) const {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldName& held) { return SameDosName(held.name, name); });
  return it == held_.end() ? nullptr : &*it;
}

DosFiles::HeldName* DosFiles::HeldAs(std::string_view name) {
  // as_const picks the const overload; without it this function would call itself forever. The
  // cast is sound because the object is not const here.
  return const_cast<HeldName*>(std::as_const(*this).HeldAs(name));
}

bool DosFiles::HeldNameReplaced(std::string_view name) const {
  const HeldName* held = HeldAs(name);
  if (!held || !held->file) return false;
  // A name found missing is no new issue yet: the run keeps the one it holds.
  const auto found = Find(name);
  const auto now = found ? IdentityOf(*found) : std::nullopt;
  // Compares identities, not contents: a file written over in place keeps its identity and gives
  // false here, and AsOpened is what notices it.
  return now && now != held->identity;
}

void DosFiles::LetGo(std::string_view name) {
  if (HeldName* held = HeldAs(name)) {
    // Drops only this entry's share. The name stays listed, so the next Open holds whatever it
    // then finds.
    held->file = nullptr;
    held->identity = std::nullopt;
  }
}

std::filesystem::path DosFiles::Resolve(std::string_view name) const {
  return MatchCase(current_directory_, HostName(name));
}

std::optional<std::filesystem::path> DosFiles::Find(std::string_view name) const {
  const std::filesystem::path host = HostName(name);
  // Any entry counts, even a folder or a dangling link, so it hides a regular file of that name
  // further along the search path.
  if (auto here = MatchCase(current_directory_, host); EntryExists(here)) return here;
  if (host.has_parent_path()) return std::nullopt;  // the search path holds bare names only
  for (const auto& folder : search_path_) {
    const auto path = MatchCase(folder, host);
    if (EntryExists(path)) return path;
  }
  return std::nullopt;
}

// Two tests for each protected name. By name: creating VESK.DAT in the current directory is
// refused though vesk.dat lies in a search folder, since the new file would be found first. By
// identity: a target with another name that leads to the same file, such as a link, is refused
// too.
bool DosFiles::IsProtected(const std::filesystem::path& target) const {
  const auto target_id = IdentityOf(target);
  const auto parent_id = IdentityOf(target.parent_path());
  const std::string file_name = Utf8Of(target.filename());
  auto in_lookup_folder = [&] {
    // Two empty optionals compare equal, so without this a missing parent would match a missing
    // search folder.
    if (!parent_id) return false;
    for (const auto& folder : search_path_) {
      if (IdentityOf(folder) == parent_id) return true;
    }
    return IdentityOf(current_directory_) == parent_id;
  };
  for (const std::string& name : protected_names_) {
    if (SameDosName(file_name, name) && in_lookup_folder()) return true;
    const auto found = Find(name);
    if (target_id && found && IdentityOf(*found) == target_id) return true;
  }
  return false;
}

DosFiles::OpenFile* DosFiles::Reading(Handle handle) {
  auto it = open_.find(handle);
  // Null for a created file as well, so Read, Seek and Size answer kInvalidHandle for it. The
  // pointer is good until the entry is erased.
  return it == open_.end() || !it->second.reading ? nullptr : &it->second;
}

bool DosFiles::AsOpened(const HostFile& file) {
  if (file.AsOpened()) return true;
  written_over_ = file.Path();
  return false;
}

DosFiles::Handle DosFiles::Store(OpenFile file) {
  // A running count, not the lowest free number: open, close and open again from the start gives
  // 5, then 6.
  const Handle handle = next_handle_++;
  open_[handle] = std::move(file);
  return handle;
}

int DosFiles::OpenFound(std::string_view name, bool held, std::shared_ptr<const HostFile>& file) const {
  const auto path = Find(name);
  if (!path) return dos_error::kFileNotFound;
  int descriptor = -1;
  if (const int error = OpenRegularDescriptor(*path, descriptor)) return DosErrorFromErrno(error, dos_error::kFileNotFound);
  std::optional<FileState> held_as;
  // The state comes from the descriptor, not the path, so it describes the file really opened even
  // if the name has just been replaced.
  if (held && StateOfDescriptor(descriptor, held_as.emplace()) != 0) {
    // No HostFile owns the descriptor yet, so it must be closed by hand.
    CloseDescriptor(descriptor);
    return dos_error::kDiskRead;
  }
  file = std::make_shared<const HostFile>(descriptor, *path, held_as);
  return 0;
}

int DosFiles::Open(std::string_view name, Handle& handle) {
  HeldName* held = HeldAs(name);
  if (held && held->file) {
    // The file this run opened first, not whatever the name stands for now.
    if (!AsOpened(*held->file)) return dos_error::kDiskRead;
    // Shares the descriptor but starts at its own position 0.
    handle = Store({.reading = held->file, .position = 0, .writing = nullptr});
    return 0;
  }
  std::shared_ptr<const HostFile> file;
  if (const int error = OpenFound(name, held != nullptr, file)) return error;
  // Reached only on success: after a failed first open the entry stays empty and the next Open
  // searches again.
  if (held) {
    held->file = file;
    held->identity = IdentityOf(file->Path());
  }
  handle = Store({.reading = std::move(file), .position = 0, .writing = nullptr});
  return 0;
}

int DosFiles::Create(std::string_view name, Handle& handle) {
  // DOS itself would have opened the device, not made a file.
  if (NameIsNotAFile(name)) return dos_error::kAccessDenied;
  const auto target = Resolve(name);
  if (IsProtected(target)) return dos_error::kSharingViolation;
  auto file = std::make_unique<ReplacingFile>();
  if (const int error = file->Create(target)) {
    // Creating a file only fails to find its directory: DOS says path not found.
    return error == ENOENT ? dos_error::kPathNotFound : DosErrorFromErrno(error, dos_error::kAccessDenied);
  }
  handle = Store({.reading = nullptr, .position = 0, .writing = std::move(file)});
  return 0;
}

int DosFiles::Commit(Handle handle) {
  auto it = open_.find(handle);
  if (it == open_.end() || !it->second.writing) return dos_error::kInvalidHandle;
  const int error = it->second.writing->Commit();
  // Erased whether or not the commit worked, so the handle is finished either way and a second
  // Commit gets kInvalidHandle.
  open_.erase(it);
  return error ? DosErrorFromErrno(error, dos_error::kDiskWrite) : 0;
}

int DosFiles::Close(Handle handle) {
  // A created file not committed goes with it; a held file stays open for the next.
  return open_.erase(handle) == 1 ? 0 : dos_error::kInvalidHandle;
}

int DosFiles::Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count) {
  OpenFile* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  count = 0;
  if (!AsOpened(*file->reading) || ReadDescriptorAt(file->reading->Descriptor(), file->position, data, count) != 0) {
    return dos_error::kDiskRead;
  }
  // Moves only after a successful read. Reading 10 bytes with a 4-byte buffer counts 4, 4, 2, then
  // 0, and that last call still returns 0.
  file->position += static_cast<std::int64_t>(count);
  return 0;
}

int DosFiles::Write(Handle handle, std::span<const std::uint8_t> data) {
  auto it = open_.find(handle);
  if (it == open_.end()) return dos_error::kInvalidHandle;
  if (!it->second.writing) return dos_error::kAccessDenied;  // opened for reading
  return it->second.writing->Write(data) == 0 ? 0 : dos_error::kDiskWrite;
}

int DosFiles::Seek(Handle handle, std::int64_t position) {
  OpenFile* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  if (position < 0) return dos_error::kDiskRead;
  // Not checked against the size: a Read from beyond the end succeeds with a count of 0.
  file->position = position;
  return 0;
}

int DosFiles::Size(Handle handle, std::int64_t& size) {
  OpenFile* file = Reading(handle);
  if (!file) return dos_error::kInvalidHandle;
  FileState state;
  if (!AsOpened(*file->reading) || StateOfDescriptor(file->reading->Descriptor(), state) != 0) {
    return dos_error::kDiskRead;
  }
  size = state.size;
  return 0;
}

std::optional<std::string> DosFiles::CurrentDirectory() const { return DosName(current_directory_); }

}  // namespace vesk

// The Windows form of the host's file primitives: wide paths, handles never
// inherited, binary descriptors on them; identity from the volume serial number
// and the file index, so a hard link is seen for the file it is.
#include "platform/os/host_file.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/os/windows_errors.h"

namespace vesk {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Release() { return std::exchange(h, INVALID_HANDLE_VALUE); }
};

// A descriptor of the C library on the handle; the handle is the descriptor's then.
int DescriptorOn(Handle& handle, int flags) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle.h), flags | _O_BINARY);
  if (fd >= 0) handle.Release();
  return fd;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDeviceName(std::string_view stem) {
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string name(stem);
  std::ranges::transform(name, name.begin(), Upper);
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::ranges::find(kDevices, name) != kDevices.end()) return true;
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' && name[3] <= '9';
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  // Backup semantics open directories too.
  Handle file(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file.h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file.h, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool EntryExists(const std::filesystem::path& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int OpenRegularDescriptor(const std::filesystem::path& path, int& descriptor) {
  // Shared all ways: a file the reader holds open may still be renamed over,
  // written or removed by others (vesk-pack's safe write renames over it).
  Handle handle(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
  if (handle.h == INVALID_HANDLE_VALUE) return ErrnoFromWindowsError(GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle.h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return ENOENT;  // only regular files hold data
  }
  descriptor = DescriptorOn(handle, _O_RDONLY);
  return descriptor < 0 ? errno : 0;
}

int OpenRegularForReading(const std::filesystem::path& path, std::FILE*& file) {
  int fd = -1;
  if (const int error = OpenRegularDescriptor(path, fd)) return error;
  file = _fdopen(fd, "rb");
  if (file) return 0;
  const int error = errno;
  _close(fd);
  return error;
}

int ReadDescriptorAt(int descriptor, std::int64_t offset, std::span<std::uint8_t> into, std::size_t& count) {
  constexpr std::size_t kLargestRead = 1u << 30;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  count = 0;
  while (count < into.size()) {
    // A synchronous handle reads at the offset given in the OVERLAPPED.
    const auto at = static_cast<std::uint64_t>(offset) + count;
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(at);
    place.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min(into.size() - count, kLargestRead));
    if (!ReadFile(handle, into.data() + count, size, &got, &place)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      return ErrnoFromWindowsError(error);
    }
    if (got == 0) break;  // the end of the file
    count += got;
  }
  return 0;
}

int StateOfDescriptor(int descriptor, FileState& state) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &info)) {
    return ErrnoFromWindowsError(GetLastError());
  }
  state = {.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow),
           .written = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                                info.ftLastWriteTime.dwLowDateTime)};
  return 0;
}

std::FILE* OpenStream(const std::filesystem::path& path, const char* mode) {
  const std::string narrow(mode);
  return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

int RefusedAsTarget(const std::filesystem::path& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return target.filename().empty() ? ENOENT : 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
  return (attributes & FILE_ATTRIBUTE_READONLY) ? EACCES : 0;
}

int CreateExclusive(const std::filesystem::path& path, int& descriptor) {
  // CREATE_NEW fails on any entry there, a link included: nothing is followed.
  Handle handle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.h == INVALID_HANDLE_VALUE) return ErrnoFromWindowsError(GetLastError());
  descriptor = DescriptorOn(handle, _O_WRONLY);
  return descriptor < 0 ? errno : 0;
}

int WriteDescriptor(int descriptor, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kLargestWrite = 1u << 30;
  while (!bytes.empty()) {
    const int n = _write(descriptor, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), kLargestWrite)));
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return 0;
}

int WriteDescriptorAt(int descriptor, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const std::int64_t position = _lseeki64(descriptor, 0, SEEK_CUR);
  if (position < 0 || _lseeki64(descriptor, offset, SEEK_SET) < 0) return errno;
  const int error = WriteDescriptor(descriptor, bytes);
  return _lseeki64(descriptor, position, SEEK_SET) < 0 && error == 0 ? errno : error;
}

std::FILE* StreamOnCopy(int descriptor) {
  const int copy = _dup(descriptor);
  std::FILE* stream = copy < 0 ? nullptr : _fdopen(copy, "wb");
  if (!stream && copy >= 0) {
    const int error = errno;
    _close(copy);
    errno = error;
  }
  return stream;
}

// The new file takes the folder's access rights, as any file made there; a
// read-only target is not replaced (the rename is refused).
int KeepPermissions(int, const std::filesystem::path&) { return 0; }

int CloseDescriptor(int descriptor) { return _close(descriptor) == 0 ? 0 : errno; }

namespace {

// Whether `path` is a file that may be written: no folder, not read-only.
bool WritableFile(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

}  // namespace

int RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  constexpr DWORD kThrough = MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | kThrough)) return 0;
  const DWORD refused = GetLastError();
  // A file another program holds open (a running reader keeps its vesk.dat,
  // sharing deletion) cannot be renamed over, but it can be moved aside: the
  // new file takes the name, and the old one, marked for deletion, goes when
  // its last reader closes it.
  std::filesystem::path aside = from;
  aside += L"-replaced";
  if (refused != ERROR_ACCESS_DENIED || !WritableFile(to) || !MoveFileExW(to.c_str(), aside.c_str(), kThrough)) {
    return ErrnoFromWindowsError(refused);
  }
  if (!MoveFileExW(from.c_str(), to.c_str(), kThrough)) {
    const DWORD error = GetLastError();
    MoveFileExW(aside.c_str(), to.c_str(), kThrough);  // the old file back under its name
    return ErrnoFromWindowsError(error);
  }
  DeleteFileW(aside.c_str());
  return 0;
}

void RemoveEntry(const std::filesystem::path& path) { DeleteFileW(path.c_str()); }

bool NameIsNotAFile(std::string_view dos_name) {
  if (dos_name.find(':') != std::string_view::npos) return true;
  const std::size_t last_separator = dos_name.find_last_of("\\/");
  const std::string_view file = last_separator == std::string_view::npos ? dos_name : dos_name.substr(last_separator + 1);
  return IsDeviceName(file.substr(0, file.find('.')));
}

std::filesystem::path OwnExecutable() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) return std::filesystem::path(name.substr(0, n));
    name.resize(name.size() * 2);
  }
}

}  // namespace vesk

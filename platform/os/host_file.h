// The host's file primitives under the DOS file services and the safe write,
// in a POSIX form (host_file.cpp) and a Windows form (host_file_windows.cpp):
// files are opened in binary, never inherited by a child, and only regular
// files are read; a file's identity is what the host says makes two names one
// file (device and inode; volume serial number and file index). Every call
// that can fail returns an errno, 0 for success. Stateless.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace vesk {

struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `path` names (through links); std::nullopt when none.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// Whether an entry of that name exists (a link counts, whatever it points at).
bool EntryExists(const std::filesystem::path& path);

// A descriptor reading the regular file at `path`; opening never waits (a FIFO
// or a device is not a file: ENOENT).
int OpenRegularDescriptor(const std::filesystem::path& path, int& descriptor);
// The same as a stream.
int OpenRegularForReading(const std::filesystem::path& path, std::FILE*& file);
// Up to into.size() bytes from `offset` of the file open on `descriptor`, fewer
// only at its end (`count` says how many). The descriptor's own position is not
// used, so readers sharing one open file each keep their own.
int ReadDescriptorAt(int descriptor, std::int64_t offset, std::span<std::uint8_t> into, std::size_t& count);

// What tells whether the bytes of an open file were written since it was
// opened: its size and the time of its last write. A name renamed over it,
// or the file moved or removed, changes neither.
struct FileState {
  std::int64_t size = 0;
  std::int64_t written = 0;  // in the host's own ticks
  bool operator==(const FileState&) const = default;
};
int StateOfDescriptor(int descriptor, FileState& state);

// std::fopen for a path (on Windows with its wide name).
std::FILE* OpenStream(const std::filesystem::path& path, const char* mode);

// Whether writing `target` in place would be refused: EACCES for a file that
// may not be written (no write bit for anyone, as DOS's read-only attribute, or
// not the user's to write), EISDIR for a folder, ENOENT for a name ending in a
// separator; 0 otherwise (nothing there yet included). A link is judged by the
// file it points to.
int RefusedAsTarget(const std::filesystem::path& target);

// A descriptor for writing a new file at `path`, made exclusively (never
// through a link, nothing planted there truncated).
int CreateExclusive(const std::filesystem::path& path, int& descriptor);
// The whole of `bytes` to `descriptor`; a short write is ENOSPC.
int WriteDescriptor(int descriptor, std::span<const std::uint8_t> bytes);
// The whole of `bytes` at `offset` of the file, its position left as it was.
int WriteDescriptorAt(int descriptor, std::int64_t offset, std::span<const std::uint8_t> bytes);
// A stream writing to a copy of `descriptor`, or nullptr with errno set.
std::FILE* StreamOnCopy(int descriptor);
// Gives the file open on `descriptor` the permissions of the file at `target`
// when there is one.
int KeepPermissions(int descriptor, const std::filesystem::path& target);
int CloseDescriptor(int descriptor);
// Renames `from` over `to`, replacing what is there.
int RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
void RemoveEntry(const std::filesystem::path& path);

// Whether the host takes the program's file name `dos_name` for something that
// is not a file of the current directory's tree (on Windows the DOS devices CON,
// PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, and a name
// holding ':', another drive's or a stream of another file).
bool NameIsNotAFile(std::string_view dos_name);

// This process's executable; empty when the host does not say.
std::filesystem::path OwnExecutable();

}  // namespace vesk

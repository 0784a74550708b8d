// The DOS file services (INT 21h 3Ch to 42h, 47h) as the program calls them:
// names in code page 437, small handles, a DOS error number back from every
// call (0 for success). The PC model holds no files of its own: the host gives
// the machine these services on a folder of its own (platform/os/dos_files.h),
// so the program and the machine link nothing that touches the host. Stateless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

class DosFileServices {
 public:
  using Handle = int;

  virtual ~DosFileServices() = default;

  // A file the program reads: no created file may replace it (error 32).
  virtual void ProtectFromWrites(std::string_view name) = 0;
  // A file the program reads in many operations: every open of the name reads
  // the file the first one found, for the whole run.
  virtual void HoldForTheRun(std::string_view name) = 0;
  // Whether the held name now finds another file than the run holds.
  virtual bool HeldNameReplaced(std::string_view name) const = 0;
  // Lets go of the file held under `name`: the next open finds the name anew.
  virtual void LetGo(std::string_view name) = 0;

  virtual int Open(std::string_view name, Handle& handle) = 0;  // 3Dh, for reading
  // 3Ch as a safe write: the file replaces `name` at Commit; Close before Commit drops it.
  virtual int Create(std::string_view name, Handle& handle) = 0;
  virtual int Commit(Handle handle) = 0;
  virtual int Close(Handle handle) = 0;  // 3Eh
  // 3Fh: up to data.size() bytes; `count` is what was read (short at the end).
  virtual int Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count) = 0;
  virtual int Write(Handle handle, std::span<const std::uint8_t> data) = 0;  // 40h
  virtual int Seek(Handle handle, std::int64_t position) = 0;                // 42h from the start
  virtual int Size(Handle handle, std::int64_t& size) = 0;

  // 47h: the current directory in code page 437 (an absolute path), or
  // std::nullopt when code page 437 cannot show it.
  virtual std::optional<std::string> CurrentDirectory() const = 0;
  // The separator of the paths CurrentDirectory gives: the host's own, so a
  // path shown is one the user can type there.
  static char Separator() { return static_cast<char>(std::filesystem::path::preferred_separator); }

  // For the host's side of the machine (the sound kit's WAV file): the current
  // directory as the host names it, and whether a file written at the host's
  // `target` would replace a file the program reads.
  virtual const std::filesystem::path& HostDirectory() const = 0;
  virtual bool IsProtected(const std::filesystem::path& target) const = 0;
};

}  // namespace vesk

// DOS file services (INT 21h 3Ch to 42h, 56h) on the host's files. Names are
// resolved against the machine's current directory; handles are small numbers as
// under DOS. Every call returns a DOS error number, 0 for success.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

class DosFiles {
 public:
  using Handle = int;

  explicit DosFiles(std::filesystem::path current_directory);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  int Open(std::string_view name, Handle& handle);    // 3Dh, for reading
  int Create(std::string_view name, Handle& handle);  // 3Ch, truncates
  int Close(Handle handle);                           // 3Eh
  // 3Fh: reads up to data.size() bytes; `count` is what was read (short at the end).
  int Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count);
  int Write(Handle handle, std::span<const std::uint8_t> data);  // 40h; a short write is an error
  int Seek(Handle handle, std::int64_t position);                // 42h from the start
  int Tell(Handle handle, std::int64_t& position);
  int Size(Handle handle, std::int64_t& size);
  int Rename(std::string_view from, std::string_view to);  // 56h, replaces the target
  int Delete(std::string_view name);                       // 41h

  // 47h: the current directory as the host writes it (an absolute path).
  std::string CurrentDirectory() const;
  static char Separator();

 private:
  std::filesystem::path Resolve(std::string_view name) const;
  std::FILE* File(Handle handle) const;
  int Store(std::FILE* file, Handle& handle);

  std::filesystem::path current_directory_;
  std::map<Handle, std::FILE*> open_;
  Handle next_handle_ = 5;  // 0 to 4 are the standard devices
};

// The DOS error for the host's errno after a failed call.
int DosErrorFromErrno(int err, int otherwise);

}  // namespace vesk

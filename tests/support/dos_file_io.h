// A file read and written through the DOS file services, as the program does it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/dos_files.h"

namespace vesk::testing {

// The first 64 bytes of `name` as the program reads them, or "error N".
inline std::string ReadThrough(DosFiles& files, std::string_view name) {
  DosFiles::Handle handle = 0;
  if (const int error = files.Open(name, handle)) return "error " + std::to_string(error);
  std::vector<std::uint8_t> bytes(64);
  std::size_t count = 0;
  files.Read(handle, bytes, count);
  files.Close(handle);
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// Writes `text` to `name` and commits it; the first DOS error, 0 for success.
inline int WriteThrough(DosFiles& files, std::string_view name, std::string_view text) {
  DosFiles::Handle handle = 0;
  if (const int error = files.Create(name, handle)) return error;
  if (const int error = files.Write(handle, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
    return error;
  }
  return files.Commit(handle);
}

}  // namespace vesk::testing

// The data file "vesk.dat", open for one operation: a DOS handle on the machine's
// file services, closed when the reader goes out of scope. Every failure to open,
// position or read ends the program with a run-time error whose place names the
// operation, the file and the byte offset ("LoadFont vesk.dat:1234").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace vesk {

inline constexpr std::string_view kDataFileName = "vesk.dat";

class DataFile {
 public:
  // Opens the file or ends the program with a run-time error.
  DataFile(Machine& machine, std::string_view operation);
  // The one open that may fail quietly: the index loader's first, which reports
  // a missing file in its own words.
  static std::optional<DataFile> TryOpen(Machine& machine, std::string_view operation);

  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&&) = delete;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  // Closing a file opened for reading loses nothing, so its result is not examined.
  ~DataFile();

  std::int64_t Size();
  void Seek(std::int64_t position);
  // Reads exactly into.size() bytes from the current position; fewer is error 100.
  void Read(std::span<std::uint8_t> into);

 private:
  DataFile(Machine& machine, std::string_view operation, DosFileServices::Handle handle);
  [[noreturn]] void Fail(int error, std::int64_t offset) const;

  Machine* machine_;
  std::string operation_;
  DosFileServices::Handle handle_ = -1;
  std::int64_t position_ = 0;
};

}  // namespace vesk

/*
 * Keeps one file handle together with its own count of the read position, so a failure can name
 * the byte offset. Size, Seek and Read pass a nonzero error to Fail, which never returns, so the
 * lines after each check run only on success.
 */
#include "content/data_file.h"

#include <utility>

#include "platform/program_halt.h"

namespace vesk {

DataFile::DataFile(Machine& machine, std::string_view operation, DosFileServices::Handle handle)
    : machine_(&machine), operation_(operation), handle_(handle) {}

DataFile::DataFile(Machine& machine, std::string_view operation) : machine_(&machine), operation_(operation) {
  if (const int error = machine.Files().Open(kDataFileName, handle_); error != 0) {
    handle_ = -1;
    Fail(error, 0);
  }
}

std::optional<DataFile> DataFile::TryOpen(Machine& machine, std::string_view operation) {
  DosFileServices::Handle handle = -1;
  if (machine.Files().Open(kDataFileName, handle) != 0) return std::nullopt;
  return DataFile(machine, operation, handle);
}

// TryOpen moves a temporary into its optional; the -1 left behind stops that temporary's
// destructor from closing the handle the result now owns.
DataFile::DataFile(DataFile&& other) noexcept
    : machine_(other.machine_),
      operation_(std::move(other.operation_)),
      handle_(std::exchange(other.handle_, -1)),
      position_(other.position_) {}

DataFile::~DataFile() {
  if (handle_ >= 0) machine_->Files().Close(handle_);
}

void DataFile::Fail(int error, std::int64_t offset) const {
  RunError(error, operation_ + " " + std::string(kDataFileName) + ":" + std::to_string(offset));
}

std::int64_t DataFile::Size() {
  std::int64_t size = 0;
  if (const int error = machine_->Files().Size(handle_, size); error != 0) Fail(error, position_);
  return size;
}

void DataFile::Seek(std::int64_t position) {
  // A failure names the requested offset, not the current one.
  if (const int error = machine_->Files().Seek(handle_, position); error != 0) Fail(error, position);
  position_ = position;
}

void DataFile::Read(std::span<std::uint8_t> into) {
  std::size_t count = 0;
  if (const int error = machine_->Files().Read(handle_, into, count); error != 0) Fail(error, position_);
  // A short read can come without an error code. The offset is where the read began: 60 of 100
  // bytes at 4000 reports 4000.
  if (count != into.size()) Fail(dos_error::kDiskRead, position_);
  position_ += static_cast<std::int64_t>(count);
}

}  // namespace vesk

/*
 * Writes an export through the file services and keeps the first failure. The constructor creates
 * the file, Write adds to it and Commit puts it in place. Once a step has failed, later calls
 * leave the services alone, so a caller may write on and ask for the outcome once, from Commit.
 */
#include "ui/export_file.h"

#include <array>

#include "platform/program_halt.h"

namespace vesk {
namespace {

struct ErrorText {
  int dos_error;
  std::string_view text;
};

constexpr std::array kErrorTexts = {
    ErrorText{dos_error::kFileNotFound, "file not found"},
    ErrorText{dos_error::kPathNotFound, "path not found"},
    ErrorText{dos_error::kTooManyOpenFiles, "too many open files"},
    ErrorText{dos_error::kAccessDenied, "access denied"},
    ErrorText{dos_error::kNameIsAFolder, "it is a folder"},
    ErrorText{dos_error::kSharingViolation, "the magazine reads it"},
    ErrorText{dos_error::kDiskWrite, "disk full or not writable"},
};

constexpr std::array<std::string_view, 3> kStepTexts = {"cannot create", "cannot write", "cannot replace"};

}  // namespace

std::string DescribeFailure(const ExportFailure& failure) {
  // The number stays for a code that the table lacks.
  std::string why = "error " + std::to_string(failure.dos_error);
  for (const ErrorText& e : kErrorTexts) {
    if (e.dos_error == failure.dos_error) why = e.text;
  }
  // Indexed by Step, so kStepTexts must keep that enumeration's order.
  return std::string(kStepTexts[static_cast<std::size_t>(failure.step)]) + " the file: " + why;
}

ExportFile::ExportFile(DosFileServices& files, std::string_view target) : files_(files) {
  DosFileServices::Handle handle = 0;
  if (const int error = files_.Create(target, handle)) {
    Fail(ExportFailure::Step::Create, error);
  } else {
    handle_ = handle;
  }
}

ExportFile::~ExportFile() {
  if (handle_) files_.Close(*handle_);
}

void ExportFile::Fail(ExportFailure::Step step, int dos_error) {
  if (!failure_) failure_ = ExportFailure{step, dos_error};
}

void ExportFile::Write(std::span<const std::uint8_t> bytes) {
  // When Create failed there is no handle to dereference, so the failure test must come first.
  if (failure_ || bytes.empty()) return;
  if (const int error = files_.Write(*handle_, bytes)) Fail(ExportFailure::Step::Write, error);
}

void ExportFile::Write(std::string_view bytes) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<ExportFailure> ExportFile::Commit() {
  if (failure_) return failure_;
  const int error = files_.Commit(*handle_);
  // Given up whether or not the replace worked, so the destructor does not close it again; no
  // Write may follow.
  handle_.reset();
  if (error) Fail(ExportFailure::Step::Replace, error);
  return failure_;
}

}  // namespace vesk

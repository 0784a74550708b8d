// An exported file, written beside its target and put in its place only when
// complete (DosFileServices::Create, a safe write), so a failed export never leaves half
// a file nor harms what was there, and never replaces a file the magazine reads.
// State: the handle of the new file, and the first failure (which step, which
// DOS error); after a failure every further step does nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_file_services.h"

namespace vesk {

struct ExportFailure {
  enum class Step { Create, Write, Replace };
  Step step = Step::Create;
  int dos_error = 0;
};

// One line for the export box: what failed and why.
std::string DescribeFailure(const ExportFailure& failure);

class ExportFile {
 public:
  ExportFile(DosFileServices& files, std::string_view target);
  // Drops the new file unless Commit put it in place.
  ~ExportFile();
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  void Write(std::string_view bytes);
  bool Failed() const { return failure_.has_value(); }
  // Puts the file in place of the target; the first failure, if any.
  std::optional<ExportFailure> Commit();

 private:
  void Fail(ExportFailure::Step step, int dos_error);

  DosFileServices& files_;
  std::optional<DosFileServices::Handle> handle_;
  std::optional<ExportFailure> failure_;
};

}  // namespace vesk

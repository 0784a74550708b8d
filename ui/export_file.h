// An exported file, written beside its target and renamed over it only when
// complete, so a failed export never leaves half a file nor harms what was
// there. State: the handle of the temporary file, and the first failure (which
// step, which DOS error); after a failure every further step does nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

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
  ExportFile(DosFiles& files, std::string target);
  // Removes the temporary file unless Commit put it in place.
  ~ExportFile();
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  void Write(std::string_view bytes);
  bool Failed() const { return failure_.has_value(); }
  // Closes the file and renames it over the target; the first failure, if any.
  std::optional<ExportFailure> Commit();

  static constexpr std::string_view kTemporarySuffix = ".vesk-partial";

 private:
  void Fail(ExportFailure::Step step, int dos_error);

  DosFiles& files_;
  std::string target_;
  std::string temporary_;
  std::optional<DosFiles::Handle> handle_;
  std::optional<ExportFailure> failure_;
  bool committed_ = false;
};

}  // namespace vesk

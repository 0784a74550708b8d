// The program's one non-local exit. Halt, a run-time error and the host's own end
// (a signal, a closed window, a key script used up) unwind to the entry point,
// which runs the exit procedure when it is registered and ends with the code.
#pragma once

#include <string>

namespace vesk {

// DOS-style run-time error numbers.
namespace dos_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kSharingViolation = 32;
inline constexpr int kDiskRead = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kHeapOverflow = 203;
// Not DOS's own: DOS refuses to create a file over a folder as access denied;
// this says which denial it was, so a message can name the folder.
inline constexpr int kNameIsAFolder = 0x100 | kAccessDenied;
}  // namespace dos_error

struct ProgramHalt {
  enum class Cause { Halt, RunError, Host };
  Cause cause = Cause::Halt;
  int exit_code = 0;
  // The line the console shows after the exit procedure, if any: the run-time
  // error line, or a message that must stay readable below the closing banner.
  std::string closing_line;
};

[[noreturn]] inline void Halt(int exit_code, std::string closing_line = {}) {
  throw ProgramHalt{ProgramHalt::Cause::Halt, exit_code, std::move(closing_line)};
}
// "Runtime error N at PLACE.", PLACE naming the operation, the file and the offset.
inline ProgramHalt RunErrorHalt(int number, const std::string& place) {
  return {ProgramHalt::Cause::RunError, number, "Runtime error " + std::to_string(number) + " at " + place + "."};
}
[[noreturn]] inline void RunError(int number, const std::string& place) { throw RunErrorHalt(number, place); }
[[noreturn]] inline void HostEnd(int exit_code) { throw ProgramHalt{ProgramHalt::Cause::Host, exit_code, {}}; }

}  // namespace vesk

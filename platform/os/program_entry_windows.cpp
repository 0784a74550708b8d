// The Windows entry: wide arguments to UTF-8; the console the program was
// started from, if any (a window program has none of its own, so a double-click
// opens no console), for standard output and error when they lead nowhere else;
// both in binary, so a line ends in LF alone as on Linux; the console's code
// pages set to UTF-8 and its output to understand colour sequences, all given
// back at every end, a crash included.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/os/program_entry.h"

namespace {

struct ConsoleState {
  UINT input_cp = 0;
  UINT output_cp = 0;
  HANDLE output = INVALID_HANDLE_VALUE;
  DWORD output_mode = 0;
  bool saved = false;
};
ConsoleState console;

void GiveConsoleBack() {
  if (!console.saved) return;
  SetConsoleCP(console.input_cp);
  SetConsoleOutputCP(console.output_cp);
  SetConsoleMode(console.output, console.output_mode);
}

LONG WINAPI GiveConsoleBackOnCrash(EXCEPTION_POINTERS*) {
  GiveConsoleBack();
  return EXCEPTION_CONTINUE_SEARCH;
}

bool LeadsSomewhere(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE;
}

void UseStartingConsole() {
  const bool out = LeadsSomewhere(STD_OUTPUT_HANDLE);
  const bool err = LeadsSomewhere(STD_ERROR_HANDLE);
  if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
    if (!LeadsSomewhere(STD_INPUT_HANDLE)) std::freopen("CONIN$", "r", stdin);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void SetUpConsole() {
  const HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || !GetConsoleMode(output, &mode)) return;
  console = {GetConsoleCP(), GetConsoleOutputCP(), output, mode, true};
  SetUnhandledExceptionFilter(GiveConsoleBackOnCrash);
  std::atexit(GiveConsoleBack);
  SetConsoleCP(CP_UTF8);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

std::string Utf8(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  UseStartingConsole();
  SetUpConsole();
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
  const int code = vesk::ProgramMain(std::move(arguments));
  std::fflush(stdout);
  return code;
}

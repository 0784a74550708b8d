// Runs a program on this console and reports the console's modes and code pages
// before it, while it runs (as it took them) and after it, with its exit code,
// into a file: the console itself is the program's screen. The console is set to
// code pages and modes of its own first, so that giving back what was found is
// told apart from setting what a console starts with.
//   console_modes REPORT PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Modes {
  DWORD input = 0;
  DWORD output = 0;
  UINT input_cp = 0;
  UINT output_cp = 0;
  bool operator==(const Modes&) const = default;
};

Modes Read(HANDLE input, HANDLE output) {
  Modes modes{.input_cp = GetConsoleCP(), .output_cp = GetConsoleOutputCP()};
  GetConsoleMode(input, &modes.input);
  GetConsoleMode(output, &modes.output);
  return modes;
}

void Print(std::FILE* report, const char* when, const Modes& m) {
  std::fprintf(report, "%s input=%#lx output=%#lx input_cp=%u output_cp=%u\n", when, m.input, m.output, m.input_cp,
               m.output_cp);
}

// The command line's arguments from the second on, as CreateProcess takes them.
std::wstring CommandLineFrom(int first, int argc, wchar_t** argv) {
  std::wstring line;
  for (int i = first; i < argc; ++i) line += (i > first ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  return line;
}

// Ctrl-C typed at the console goes to every program on it: this one stays to report.
BOOL WINAPI StayOnControlEvent(DWORD) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  SetConsoleCtrlHandler(StayOnControlEvent, TRUE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleCP(850);
  SetConsoleOutputCP(437);
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_INSERT_MODE |
                            ENABLE_EXTENDED_FLAGS);
  SetConsoleMode(output, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
  std::FILE* report = _wfopen(argv[1], L"wb");
  if (!report) return 2;
  const Modes before = Read(input, output);
  Print(report, "before", before);

  std::wstring line = CommandLineFrom(2, argc, argv);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(report, "cannot start it: error %lu\n", GetLastError());
    return 2;
  }
  // The console as the program holds it: the last reading with its input mode
  // changed (the program takes the input mode first and gives it back first,
  // so a reading taken while it changes the rest is not the last).
  Modes during = before;
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    if (const Modes now = Read(input, output); now.input != before.input) during = now;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  Print(report, "during", during);
  Print(report, "after", Read(input, output));
  std::fprintf(report, "exit %lu\n", code);
  std::fclose(report);
  return 0;
}

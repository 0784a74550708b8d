// Takes the console as the magazine's terminal frontend does, then crashes (a
// write through a null pointer): console_modes then reports whether the crash
// handler gave the console its modes and code pages back. Windows builds only.
#include <string>

#include "frontends/terminal/tty_owner.h"

#include <windows.h>  // last: its macros (FreeModule) would rename our names

int wmain() {
  std::string error;
  auto tty = vesk::TtyOwner::Open({.kitty_keyboard = false}, error);
  if (!tty) return 2;
  Sleep(1000);  // console_modes sees the console as taken
  *static_cast<volatile int*>(nullptr) = 1;
  return 0;
}

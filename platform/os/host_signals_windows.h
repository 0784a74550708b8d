// What the Windows form of the end signals offers a frontend that waits on
// handles: an event set whenever one arrives. Windows builds only.
#pragma once

#include <windows.h>

namespace vesk {

HANDLE EndSignalEvent();

}  // namespace vesk

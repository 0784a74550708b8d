// The adapter's own 8x16 character set, in code page 437 order, loaded by mode 3.
#pragma once

#include "platform/types.h"

namespace vesk {

const FontBytes& BuiltinFont();

}  // namespace vesk

// The header the upward include finds; it includes only what lies below it.
#pragma once

#include "screen/text_layer.h"

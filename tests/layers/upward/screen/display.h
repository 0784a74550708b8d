// A screen header that reaches up into the reading components: the check must refuse it.
#pragma once

#include "platform/machine.h"
#include "ui/menu.h"

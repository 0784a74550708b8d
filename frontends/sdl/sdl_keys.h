// The host's keyboard as a PC's. SDL's scancodes name key positions (those of a US
// keyboard), so the keys type what a PC without a keyboard driver types: each
// becomes its set-1 make code for port 60h and, with the shift state, the BIOS's word.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace vesk {

// The make code of a key, none for keys a PC keyboard does not have.
std::optional<std::uint8_t> MakeCodeFor(SDL_Scancode scancode);

// The key as the PC sees it pressed with the modifiers `mod` (SDL's KMOD_ bits).
std::optional<PcKey> PcKeyFor(SDL_Scancode scancode, std::uint16_t mod);

}  // namespace vesk

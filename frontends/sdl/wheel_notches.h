// The mouse wheel as the Up and Down keys, one tap a notch. A notch waits until
// the program has taken the last one's key from the BIOS ring and its break code
// has gone to port 60h, so each notch moves a menu's bar, an article or a
// picture (which samples the port once a retrace) by exactly one row, however
// quickly the wheel turns. State: the notches not tapped yet, signed.
#pragma once

#include "frontends/pacing/key_releases.h"
#include "platform/machine.h"

namespace vesk {

class WheelNotches {
 public:
  // Notches away from the user (> 0) scroll up, towards the user (< 0) down;
  // a turn back takes back notches not tapped yet.
  void Turned(int notches) { pending_ += notches; }
  // Taps the next notch's key once the last one has been taken.
  void TapWhenTaken(Machine& machine, KeyReleases& taps);
  void Forget() { pending_ = 0; }

 private:
  int pending_ = 0;
};

}  // namespace vesk

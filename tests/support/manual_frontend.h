// A frontend for unit tests: the clock jumps to the end of each wait; a key wait
// with an empty ring fails the test instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/program_halt.h"

namespace vesk::testing {

class ManualFrontend : public Frontend {
 public:
  void Sync(Machine&) override {}
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    if (for_key) {
      if (machine.Keys().BufferEmpty()) {
        ADD_FAILURE() << "the program waits for a key that no test gave";
        HostEnd(124);
      }
      return;
    }
    ++waits;
    machine.AdvanceTo(until);
  }
  int waits = 0;
};

}  // namespace vesk::testing

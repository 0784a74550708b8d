/*
 * Throws a PackError at once, so the build it is given never runs.
 */
#include "tools/vesk-pack/save_watch.h"

#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {

void BuildAtEverySave(const BuildReading&, std::chrono::milliseconds) {
  throw PackError("watch cannot follow saves on Windows: run vesk-pack build after each save");
}

}  // namespace vesk::pack

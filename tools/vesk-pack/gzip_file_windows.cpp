/*
 * Duplicates the descriptor with the Windows C runtime, closing the copy if gzdopen fails.
 */
#include <io.h>

#include "tools/vesk-pack/gzip_file.h"

namespace vesk {

gzFile GzipReaderOn(std::FILE* stream) {
  const int copy = _dup(_fileno(stream));
  if (copy < 0) return nullptr;
  gzFile in = gzdopen(copy, "rb");
  if (!in) _close(copy);
  return in;
}

}  // namespace vesk

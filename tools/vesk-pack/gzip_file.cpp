/*
 * Duplicates the stream's descriptor so that closing the gzFile leaves the stream's own open.
 */
#include "tools/vesk-pack/gzip_file.h"

#include <unistd.h>

namespace vesk {

gzFile GzipReaderOn(std::FILE* stream) {
  const int copy = ::dup(::fileno(stream));
  if (copy < 0) return nullptr;
  gzFile in = gzdopen(copy, "rb");
  if (!in) ::close(copy);
  return in;
}

}  // namespace vesk

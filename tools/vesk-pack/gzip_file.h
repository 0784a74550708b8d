// A gzip reader on a file already open, in a POSIX form (gzip_file.cpp) and a
// Windows form (gzip_file_windows.cpp): zlib reads a descriptor of its own, a
// copy of the stream's. Stateless.
#pragma once

#include <zlib.h>

#include <cstdio>

namespace vesk {

// gzdopen for reading on a copy of `stream`'s descriptor; nullptr with errno
// set when there is none. A file that is not gzip reads through unchanged.
gzFile GzipReaderOn(std::FILE* stream);

}  // namespace vesk

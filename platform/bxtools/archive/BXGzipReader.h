// Expands a gzip file into a sink: every member in turn, each checked against
// its CRC and length. Anything after the last member that is not another
// member is damage. Portable (zlib only).
#pragma once

#include "BXArchiveStreams.h"
#include "BXString.h"

struct BXGzipReader {
    // False, with the reason in error, when the data is not whole gzip or the
    // sink refuses; the sink may have received part of the data by then.
    static bool Expand(BXArchiveSource& source, BXArchiveSink& sink, BXString* error);
};

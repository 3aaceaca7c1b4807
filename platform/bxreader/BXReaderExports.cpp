// The reader library's exports. Both readers take http and https addresses;
// the generic one is the same reader, kept apart because callers name it.
#include "BXHttpReader.h"

extern "C" IBXReader* CreateInternetReaderDLL(const BXChar* address)
{
    return BXHttpReader::Create(address);
}

extern "C" IBXReader* CreateGenericReaderDLL(const BXChar* address)
{
    return BXHttpReader::Create(address);
}

// Expands a zip archive through the tools component's archive service, for
// the unzip benchmark: bx_unzip <archive> <folder> [flat]; exit code 0 on success.
#include "BXArchiveService.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 && !(argc == 4 && std::wcscmp(argv[3], L"flat") == 0)) {
        std::fputs("usage: bx_unzip <archive> <folder> [flat]\n", stderr);
        return 2;
    }
    BXArchiveService archives(nullptr);
    BXString error;
    BXDllStringRef errorRef(error);
    if (!archives.ExpandZip(BXString(argv[1]).GetString(), BXString(argv[2]).GetString(), argc == 3, &errorRef)) {
        std::fprintf(stderr, "bx_unzip: %s\n", error.ToUtf8().Get());
        return 1;
    }
    return 0;
}

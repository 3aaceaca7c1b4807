// Holds a file open with share mode 0 so that nothing else can open, replace,
// rename or delete it, until told to let go: "e2e_hold <file> <ready file>
// <release file> <ms>" writes the ready file once it holds the file, and lets
// go when the release file appears or after ms at the latest. Exit code 0
// when released, 1 when the file could not be opened, 2 on usage, 3 when the
// time ran out.
#include "BXHandle.h"

#include <cwchar>

namespace {

bool Exists(const wchar_t* path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5)
        return 2;
    const BXHandle file(::CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return 1;
    BXHandle(::CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const ULONGLONG deadline = ::GetTickCount64() + ULONGLONG(_wtoi(argv[4]));
    int result = 3;
    // A short poll: the scenario releases the file by creating a file from Linux,
    // which no change notification of this process would reliably see.
    while (::GetTickCount64() < deadline) {
        if (Exists(argv[3])) {
            result = 0;
            break;
        }
        ::Sleep(20);
    }
    return result;
}

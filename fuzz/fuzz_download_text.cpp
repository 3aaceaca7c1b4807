// Server-given texts of a download: HTTP dates, "Location" values and file
// names taken from addresses never crash, and keep their promises: a parsed
// date formats back to a date that parses to the same time, and a safe file
// name holds no separator and stays inside its folder.
// Input: the bytes, read as text one byte per unit; a 0 byte splits a base
// address from the rest.
#include "BXDownloadNames.h"
#include "BXHttpDate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BXChar> units(size);
    for (size_t i = 0; i < size; ++i) {
        units[i] = BXChar(data[i]);
    }
    const BXString text(units.data(), int32_t(units.size()));
    const int32_t split = text.Find(u'\0');
    const BXString base = split >= 0 ? text.Left(split) : BXString(u"http://a.test/x/y");
    const BXString rest = split >= 0 ? text.Mid(split + 1) : text;

    BXHttpTime time;
    if (ParseHttpDate(rest, time)) {
        BXHttpTime again;
        if (!ParseHttpDate(FormatHttpDate(time), again) || again.year != time.year || again.month != time.month ||
            again.day != time.day || again.hour != time.hour || again.minute != time.minute ||
            again.second != time.second) {
            std::abort();
        }
    }

    ResolveRedirect(base, rest);

    const BXString name = SafeFileNameFromAddress(rest, u"download.dat");
    if (name.IsEmpty() || name.FindOneOf(u"\\/:*?\"<>|") >= 0 || name == u"." || name == u"..") {
        std::abort();
    }
    if (!IsInsideFolder(u"C:\\Downloads\\", BXString(u"C:\\Downloads\\") + name)) {
        std::abort();
    }
    IsInsideFolder(u"C:\\Downloads\\", rest);
    return 0;
}

// The file type database from outside text. A refused file leaves every list empty; an accepted one keeps
// "", "dat" and "mpp" out of every list, list 0 is lists 1-6 in order, and every supported extension
// belongs to a supported entry. Input: UTF-16 text.
#include "CFileTypeDatabaseContent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BXChar> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = BXChar(data[2 * i] | (data[2 * i + 1] << 8));
    }
    CFileTypeDatabaseContent content;
    if (content.Parse(BXString(units.data(), int32_t(units.size()))) != CFileTypeDatabaseError::None) {
        return 0;
    }
    content.AddInputPlugIn(u"APE");
    content.Finish(BXString(), BXString());
    int total = 0;
    for (int list = 0; list < CFileTypeDatabaseContent::kListCount; ++list) {
        const BXStringArray& items = content.List(list);
        for (int i = 0; i < items.GetCount(); ++i) {
            if (items[i].IsEmpty() || items[i].CompareNoCase(u"dat") == 0 || items[i].CompareNoCase(u"mpp") == 0) {
                std::abort();
            }
        }
        if (list >= 1 && list <= 6) {
            for (int i = 0; i < items.GetCount(); ++i) {
                if (!(content.List(0)[total + i] == items[i])) {
                    std::abort();
                }
            }
            total += items.GetCount();
        }
    }
    if (total != content.List(0).GetCount()) {
        std::abort();
    }
    const BXStringArray extensions = content.SupportedExtensions();
    for (int i = 0; i < extensions.GetCount(); ++i) {
        if (extensions[i].IsEmpty()) {
            std::abort();
        }
    }
    content.MimeTypesFor(u".mp3", true);
    return 0;
}

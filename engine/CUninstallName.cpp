#include "CUninstallName.h"

BXString NextUninstallName(const BXString& name)
{
    const int32_t length = name.GetLength();
    if (length >= 3 && name[length - 1] == u')') {
        int32_t open = length - 2;
        while (open >= 0 && name[open] >= u'0' && name[open] <= u'9')
            --open;
        if (open >= 0 && name[open] == u'(' && open < length - 2) {
            const BXString digits = name.Mid(open + 1, length - 2 - open);
            const bool blank = open > 0 && name[open - 1] == u' ';
            const BXString base = name.Left(blank ? open - 1 : open);
            return BXString::Formatted(u"%s%s(%d)", base, blank ? u" " : u"", digits.ToInt() + 1);
        }
    }
    return BXString::Formatted(u"%s%s(%d)", name, u" ", 1);
}

BXString MakeUnusedUninstallName(const BXString& fullName, const BXStringArray& otherVersions)
{
    BXString name = fullName;
    // Each round changes the name, and the list is finite, so this ends.
    while (otherVersions.Find(name.GetString(), false) >= 0)
        name = NextUninstallName(name);
    return name;
}

bool IsMakerPublisher(const BXString& publisher)
{
    // The one older written form of the company name that earlier versions used.
    return publisher.CompareNoCase(u"Brenix, Inc.") == 0 || publisher.CompareNoCase(u"Brenix Inc") == 0;
}

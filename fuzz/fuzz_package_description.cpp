// A package file's text in either form, and the path rules applied to what it
// names. Byte 0 picks the form (0: decided by the text, 1: XML, 2: INI); the
// rest is UTF-8. Invariants: a usable description has a Name, an address and
// actions, no action keeps a surrounding blank, and a file entry's path that
// the rules accept stays inside the folder it was resolved against.
#include "CPackageDescription.h"
#include "CPackageRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsBlank(BXChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const BXString text = BXString::FromUtf8(bytes.data(), int32_t(bytes.size()));
    const CPackageDescription d = data[0] % 3 == 1   ? CPackageDescription::ReadXml(text)
                                  : data[0] % 3 == 2 ? CPackageDescription::ReadIni(text)
                                                     : CPackageDescription::Read(text);
    if (d.Usable())
        Check(!d.name.IsEmpty() && !d.url.IsEmpty() && !d.actions.IsEmpty());
    for (int i = 0; i < d.actions.GetCount(); ++i) {
        const BXString& action = d.actions[i];
        Check(action.IsEmpty() || (!IsBlank(action[0]) && !IsBlank(action[action.GetLength() - 1])));
    }
    const BXString folder = u"C:\\P\\";
    for (const CPackageFileEntry& entry : d.files) {
        BXString resolved;
        if (PackageRules::ResolveInside(folder, entry.file, resolved)) {
            Check(resolved.Left(folder.GetLength()) == folder && resolved.GetLength() > folder.GetLength());
            Check(resolved.Find(u"\\..\\") < 0 && resolved.Right(3) != u"\\.." && resolved.Find(u':', 2) < 0);
        }
        for (const CPackageFileAction& action : entry.actions) {
            BXString destination;
            bool refused = false;
            if (PackageRules::CopyDestination(action.name, action.parameter, folder, u"Pk", u"C:\\W\\S\\", u"C:\\W\\",
                                              destination, refused) &&
                !refused && action.name == u"COPY_DIRECTORY")
                Check(destination.Left(folder.GetLength()) == folder);
        }
    }
    if (PackageRules::IsSafeFolderName(d.name))
        Check(d.name.Find(u'\\') < 0 && d.name.Find(u'/') < 0 && d.name != u"." && d.name != u"..");
    PackageRules::TemporaryExtension(d.url);
    PackageRules::LocalPayloadCandidate(d.url, u"C:\\S\\p.vtp");
    return 0;
}

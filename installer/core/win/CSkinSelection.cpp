/*
 * Chooses the skin folder under the program folder's standard skin base. It starts from the name
 * in a product setting, and a skin stored in the product's registry properties can replace it.
 * IsValidSkinFolder accepts a folder only when its main.xml has a VTMS root, a version within 0.01
 * of 3.0, a style from the semicolon list in a product setting, and a MAINFRAME element.
 * ChooseSkinFolder uses the stored path only when that path is itself valid and a folder with its
 * last component's name is also valid under the base.
 */
#include "CSkinSelection.h"

#include "BXLog.h"
#include "BXComPtr.h"
#include "BXStringArray.h"
#include "BXXmlDocument.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "IBXTools.h"
#include "InstallerPaths.h"

#include <cmath>

namespace {

BXString StoredSkin()
{
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    if (settings == nullptr)
        return BXString();
    const BXComPtr<IBXRegistryKey> properties(settings->OpenProductKey(u"Properties", false));
    if (!properties)
        return BXString();
    // The name of the registry value is itself a product setting.
    const BXString valueName = GetProductKeyText(u"/*/General/MegaSkinKey", u"Standard View Skin");
    BXString stored;
    BXDllStringRef out(stored);
    // The read's outcome isn't checked. ChooseSkinFolder validates whatever comes back.
    properties->ReadString(valueName.GetString(), &out);
    return stored;
}

} // namespace

BXString SkinBaseFolder()
{
    return ProgramFolder() + u"Vantune\\Skins\\Standard View\\";
}

bool IsValidSkinFolder(const BXString& path)
{
    if (path.IsEmpty())
        return false;
    // Normalises to exactly one trailing backslash, so "X\\" and "X\\\\" both load X\main.xml.
    BXString folder = path;
    folder.TrimTrailingBackslashes();
    folder.Append(u'\\');

    BXXmlDocument skin;
    if (!skin.LoadFile(folder + u"main.xml") || !skin.IsWellFormed())
        return false;
    const uint32_t root = skin.GetRootNode();
    if (root == 0 || skin.GetNodeName(root).CompareNoCase(u"VTMS") != 0)
        return false;

    BXStringArray styles;
    styles.Split(GetProductKeyText(u"/*/General/MegaSkinStyles", u""), BXString(u";"), false);
    if (styles.GetCount() == 0)
        styles.Add(BXString()); // an empty key accepts exactly the skins without a style
    // Version "3" or "3.00" passes, and "3.1" fails.
    if (std::fabs(skin.GetAttribute(root, u"version").ToDouble() - 3.0) > 0.01)
        return false;
    const BXString style = skin.GetAttribute(root, u"style");
    bool accepted = false;
    for (int i = 0; i < styles.GetCount() && !accepted; ++i)
        accepted = styles[i].CompareNoCase(style.GetString()) == 0;
    if (!accepted)
        return false;

    skin.ResetPosition();
    return skin.FindElement(u"/*/MAINFRAME");
}

BXString ChooseSkinFolder(const BXString& skinBase)
{
    BXString name = GetProductKeyText(u"/*/General/MegaSkin", u"");
    BXString stored = StoredSkin();
    // Example: stored "C:\A\Skins\Dark\" splits to "C:", "A", "Skins", "Dark" and an empty last
    // piece. The empty piece is dropped, so "Dark" is tried under the base.
    if (!IsValidSkinFolder(stored))
        stored.Empty();
    BXStringArray pieces;
    pieces.Split(stored, BXString(u"\\"), false);
    if (pieces.GetCount() > 0 && pieces[pieces.GetCount() - 1].IsEmpty())
        pieces.RemoveAt(pieces.GetCount() - 1);
    // At least two pieces are needed, so a bare one-piece stored value never replaces the setting.
    if (pieces.GetCount() >= 2) {
        const BXString candidate = pieces[pieces.GetCount() - 1];
        if (IsValidSkinFolder(skinBase + candidate))
            name = candidate;
    }
    BXLog(BXLogId::SkinChosen, skinBase, name, stored.IsEmpty() ? BXString(u"none usable") : stored);
    // No backslash is added. An empty setting with no usable stored skin returns the base itself.
    return skinBase + name;
}

BXString ChooseSkinFolder()
{
    return ChooseSkinFolder(SkinBaseFolder());
}

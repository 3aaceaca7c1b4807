/*
 * Tests skin-folder validation and skin selection against skin folders written into a scoped
 * temporary directory. WriteSkin builds a minimal main.xml whose version, style attribute and
 * first child vary from case to case. Folder turns a filesystem path into the backslash-terminated
 * text that the functions take. Each table case builds its own BXTestTools, with the setting keys
 * and stored properties it needs, so nothing carries over between cases.
 */
#include "CSkinSelection.h"

#include "BXScopedTempFolder.h"
#include "BXTestTools.h"

#include <gtest/gtest.h>

namespace {

// Trailing backslashes are trimmed before one is appended, so the result ends in exactly one
// backslash whatever form the path came in.
BXString Folder(const std::filesystem::path& path)
{
    BXString text(BXFromWide(path.wstring().c_str()));
    text.TrimTrailingBackslashes();
    text.Append(u'\\');
    return text;
}

// Writes folder/main.xml with a VTMS root holding the given version. A style attribute is added
// only when style is not empty, and the child is MAINFRAME or OTHER. For example ("Skin", "3",
// "Dark") gives <VTMS version="3" style="Dark"><MAINFRAME/></VTMS>.
void WriteSkin(const BXScopedTempFolder& temp, const std::string& folder, const std::string& version,
               const std::string& style, bool mainFrame = true)
{
    std::string xml = "<VTMS version=\"" + version + "\"";
    if (!style.empty())
        xml += " style=\"" + style + "\"";
    xml += ">";
    xml += mainFrame ? "<MAINFRAME/>" : "<OTHER/>";
    xml += "</VTMS>";
    temp.WriteFile(folder + "/main.xml", xml);
}

} // namespace

TEST(CSkinSelection, ValidatesTheSkinDescription)
{
    struct Case {
        const char* what;
        const char* version;
        const char* style;
        const char16_t* styles; // MegaSkinStyles, null for absent
        bool mainFrame;
        bool valid;
    };
    // The table fixes the version tolerance: 3.005 passes, 3.02 does not. It also requires that a
    // style attribute and a MegaSkinStyles list appear together, with the style matched against
    // the list without regard to case.
    const Case cases[] = {
        {"plain skin, no style key", "3", "", nullptr, true, true},
        {"3.005 is close enough", "3.005", "", nullptr, true, true},
        {"3.02 is not", "3.02", "", nullptr, true, false},
        {"styled skin without a style list", "3", "Dark", nullptr, true, false},
        {"style list, case ignored", "3", "dark", u"Light;Dark", true, true},
        {"style not in the list", "3", "Blue", u"Light;Dark", true, false},
        {"unstyled skin with a style list", "3", "", u"Light;Dark", true, false},
        {"no MAINFRAME", "3", "", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BXTestTools tools;
        if (c.styles != nullptr)
            tools.m_keys[u"/*/General/MegaSkinStyles"] = c.styles;
        // A fresh temporary folder per case, so a previous case's main.xml is never seen.
        BXScopedTempFolder temp;
        WriteSkin(temp, "Skin", c.version, c.style, c.mainFrame);
        EXPECT_EQ(IsValidSkinFolder(Folder(temp.Path() / "Skin")), c.valid);
        // The same folder is checked again without its trailing backslash; both spellings must
        // give the same answer.
        BXString noBackslash = Folder(temp.Path() / "Skin");
        noBackslash.TrimTrailingBackslashes();
        EXPECT_EQ(IsValidSkinFolder(noBackslash), c.valid);
    }
    // An empty path is never a valid skin folder.
    EXPECT_FALSE(IsValidSkinFolder(BXString()));
}

TEST(CSkinSelection, RejectsUnreadableAndForeignDescriptions)
{
    BXTestTools tools;
    BXScopedTempFolder temp;
    // Broken leaves MAINFRAME unclosed, Foreign uses another root element, Empty has no main.xml
    // and Missing has no folder at all; each must be rejected.
    temp.WriteFile("Broken/main.xml", "<VTMS version=\"3\"><MAINFRAME>");
    temp.WriteFile("Foreign/main.xml", "<SKIN version=\"3\"><MAINFRAME/></SKIN>");
    std::filesystem::create_directories(temp.Path() / "Empty");
    for (const char* name : {"Broken", "Foreign", "Empty", "Missing"})
        EXPECT_FALSE(IsValidSkinFolder(Folder(temp.Path() / name))) << name;
}

TEST(CSkinSelection, ChoosesTheStoredSkinOnlyWhenThePackageCarriesIt)
{
    BXScopedTempFolder temp;
    WriteSkin(temp, "Package/Default", "3", "");
    WriteSkin(temp, "Package/Night", "3", "");
    WriteSkin(temp, "Installed/Night", "3", "");
    WriteSkin(temp, "Installed/Retro", "3", "");
    // Old carries version 2, so its installed copy fails validation even though it exists.
    WriteSkin(temp, "Installed/Old", "2", "");
    const BXString base = Folder(temp.Path() / "Package");
    const BXString installed = Folder(temp.Path() / "Installed");

    struct Case {
        const char* what;
        BXString stored; // empty: none stored
        const BXChar* expectedName;
    };
    // The expected folder is always under base. The stored path only picks a name, and the package
    // copy of that name is returned. The MegaSkin default is used instead when nothing is stored,
    // when the package lacks the name, when the installed copy is invalid or gone, or when the
    // stored text is a bare name with no folder.
    const Case cases[] = {
        {"nothing stored", BXString(), u"Default"},
        {"stored skin the package carries", installed + u"Night", u"Night"},
        {"stored path ending in a backslash", installed + u"Night\\", u"Night"},
        {"stored skin the package lacks", installed + u"Retro", u"Default"},
        {"stored skin that is not valid", installed + u"Old", u"Default"},
        {"stored folder that is gone", installed + u"Gone", u"Default"},
        {"one piece only", BXString(u"Night"), u"Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BXTestTools tools;
        // MegaSkinKey names the property that holds the stored skin path, here "Current Skin".
        tools.m_keys[u"/*/General/MegaSkin"] = u"Default";
        tools.m_keys[u"/*/General/MegaSkinKey"] = u"Current Skin";
        if (!c.stored.IsEmpty())
            tools.m_properties[u"Current Skin"] = c.stored.GetString();
        EXPECT_EQ(ChooseSkinFolder(base), base + c.expectedName);
    }
}

TEST(CSkinSelection, DefaultKeyNamesTheStoredSkinValue)
{
    BXScopedTempFolder temp;
    WriteSkin(temp, "Package/Night", "3", "");
    WriteSkin(temp, "Installed/Night", "3", "");
    BXTestTools tools;
    // No MegaSkinKey is set here, yet the stored path is still found under the "Standard View
    // Skin" property.
    tools.m_properties[u"Standard View Skin"] = (Folder(temp.Path() / "Installed") + u"Night").GetString();
    const BXString base = Folder(temp.Path() / "Package");
    EXPECT_EQ(ChooseSkinFolder(base), base + u"Night");
}

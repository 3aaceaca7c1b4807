/*
 * Checks ApplyFileTypeChoice and the registration pass against a small file type database written
 * to a temporary folder. In each case BXTestRegistry isolates the registry roots. Apply runs the
 * choice alone with the pass switched off, and ApplyWithPass lets the registrar run its pass when
 * it goes out of scope. The expectations read single registry values through Value or compare
 * whole dumps of a tree before and after.
 */
#include "RegFileAssociations.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CAssociationsTestTools.h"
#include "CFileAssociationRegistrar.h"
#include "BXRegistrySnapshot.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// mp3, mp2, wav, mpl and dat are listed types and dvdvideodisc a disc type; mod appears only
// inside a description.
const char* const kDatabase = R"(<VTFA version="1.0">
  <DescriptionTypes>
    <Audio>MPEG Audio (mp3,mp2);wav;Tracker (mod)</Audio>
    <Playlist>mpl</Playlist>
    <Unknown>DVD Video (dvdvideodisc);Video CD (dat)</Unknown>
  </DescriptionTypes>
  <VTTypes>mp3;mp2;wav;mpl;dat</VTTypes>
  <OTTypes>dvdvideodisc</OTTypes>
</VTFA>)";

// Returns "<no key>" or "<no value>" instead of failing, and an empty name reads the default
// value. size is one character short of the zeroed buffer, so the text stays terminated.
std::wstring Value(HKEY root, const wchar_t* path, const wchar_t* name = L"")
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"<no key>";
    wchar_t text[512] = {};
    DWORD size = sizeof(text) - sizeof(wchar_t);
    const LSTATUS status = ::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::wstring(text) : L"<no value>";
}

// Creates the key if needed and stores a REG_SZ value with its terminator counted; a failed ASSERT
// ends only this helper.
void SetValue(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     DWORD((text.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

class RegFileAssociationsTest : public testing::Test {
protected:
    RegFileAssociationsTest()
    {
        m_folder.WriteFile("FileAssociations.xml", kDatabase);
        const BXString path = BXString(BXFromWide((m_folder.Path() / "FileAssociations.xml").c_str()));
        // The database reads its XML from the path the lambda returns.
        m_database = std::make_unique<CFileTypeDatabase>([path] { return path; });
    }
    // The choice, then the whole registration pass as the finishing program runs it.
    void ApplyWithPass(const BXChar* choice)
    {
        CRegistrarMachine machine;
        machine.programFolder = u"C:\\P\\";
        machine.database = m_database.get();
        CFileAssociationRegistrar registrar(machine);
        ApplyFileTypeChoice(registrar, *m_database, choice);
        registrar.SetRunPass(true);
    }
    int32_t Apply(const BXChar* choice)
    {
        CRegistrarMachine machine;
        machine.programFolder = u"C:\\P\\";
        machine.database = m_database.get();
        CFileAssociationRegistrar registrar(machine);
        const int32_t registered = ApplyFileTypeChoice(registrar, *m_database, choice);
        // The registration pass has tests of its own; here only the choice counts.
        registrar.SetRunPass(false);
        return registered;
    }

    CAssociationsTestTools m_tools;
    BXScopedTempFolder m_folder;
    std::unique_ptr<CFileTypeDatabase> m_database;
};

TEST_F(RegFileAssociationsTest, RegistersExactlyTheChosenSupportedTypes)
{
    struct Case {
        const BXChar* choice;
        int32_t registered;
        std::wstring mp3, mp2, wav, mpl, dvd;
    };
    // Expected value per extension; none means the extension key or its default value is absent.
    const std::wstring file = L"Cantora.23.File";
    const std::wstring none = L"<no key>";
    const std::wstring dvd = L"\"C:\\P\\Cantora Launcher.exe\" /DVDVideo \"%L\"";
    const Case cases[] = {
        {u"mp3", 1, file, none, none, none, none},
        // Dots, case and blanks around items do not matter.
        {u" .MP3 ; Wav ;", 2, file, none, file, none, none},
        {u"mpl;dvdvideodisc", 2, none, none, none, L"Cantora.23.Playlist", dvd},
        // Names the product does not offer are never registered.
        {u"mod;dat;mov;", 0, none, none, none, none, none},
        {u"", 0, none, none, none, none, none},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        BXTestRegistry registry{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(Apply(c.choice), c.registered);
        // Folds a missing default value into "<no key>", so both kinds of absence match none.
        const auto progId = [](const wchar_t* extension) {
            const std::wstring value = Value(HKEY_CLASSES_ROOT, extension);
            return value == L"<no value>" ? std::wstring(L"<no key>") : value;
        };
        EXPECT_EQ(progId(L".mp3"), c.mp3);
        EXPECT_EQ(progId(L".mp2"), c.mp2);
        EXPECT_EQ(progId(L".wav"), c.wav);
        EXPECT_EQ(progId(L".mpl"), c.mpl);
        // Any command other than the product's own counts as none.
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L"DVD\\shell\\play\\command") == dvd ? dvd : none, c.dvd);
        // mod, dat and mov stay unregistered whatever the choice.
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".mod"), none);
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".dat"), none);
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".mov"), none);
    }
}

TEST_F(RegFileAssociationsTest, ASmallerChoiceGivesOtherProgramsTheirValuesBack)
{
    BXTestRegistry registry{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    // Another program's values on .mp3 and on the DVD play command, which the first choice takes
    // over.
    SetValue(HKEY_CLASSES_ROOT, L".mp3", L"", L"Tunebox.Audio");
    SetValue(HKEY_CLASSES_ROOT, L".mp3", L"Content Type", L"audio/x-tunebox");
    SetValue(HKEY_CLASSES_ROOT, L"DVD\\shell\\play\\command", L"", L"tunebox.exe /dvd \"%1\"");
    const auto before = DumpRegistryValues(HKEY_CLASSES_ROOT);

    EXPECT_EQ(Apply(u"mp3;mp2;dvdvideodisc"), 3);
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".mp3"), L"Cantora.23.File");
    // The ProgID that was replaced is kept in a backup value beside the product's own.
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".mp3", L"Cantora.23.Default.BAK"), L"Tunebox.Audio");
    EXPECT_NE(Value(HKEY_CLASSES_ROOT, L"DVD\\shell\\play\\command"), L"tunebox.exe /dvd \"%1\"");

    // Narrowing the choice to mp2 unregisters mp3 and the disc type, which gives the earlier
    // values back.
    EXPECT_EQ(Apply(u"mp2"), 1);
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".mp2"), L"Cantora.23.File");
    // Entries whose path starts with .mp2 are dropped next, since that type stays registered;
    // everything else must equal the first dump.
    auto after = DumpRegistryValues(HKEY_CLASSES_ROOT);
    // Only the still-chosen type differs from the state before.
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind(L".mp2", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
}

TEST_F(RegFileAssociationsTest, AnotherProgramsMimeValueSurvivesTheProductsHandOff)
{
    m_folder.WriteFile("FileAssociations.xml", R"(<VTFA version="1.0">
  <DescriptionTypes><Audio>MPEG Audio (mp3)</Audio><Playlist>mpl</Playlist></DescriptionTypes>
  <VTTypes>mp3;mpl</VTTypes>
  <MimeAssociations><Audio><Item Name="mp3">audio/mpeg</Item></Audio></MimeAssociations>
</VTFA>)");
    // The settings item for MIME types names audio/mpeg, matching the database's MimeAssociations
    // entry.
    m_tools.m_items[IBXSettings::kMimeTypes] = u"audio/mpeg";
    const wchar_t* const mime = L"MIME\\Database\\Content Type\\audio/mpeg";
    struct Case {
        const wchar_t* foreign; // another program's "Extension", or none
        const BXChar* firstChoice;
    };
    // Another program holds Extension as .mp3 (with the first choice including mp3 or not), as a
    // different extension, or not at all.
    const Case cases[] = {{L".mp3", u"mp3"}, {L".mp3", u"mpl"}, {L".tbx", u"mp3"}, {nullptr, u"mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.foreign ? c.foreign : L"(none)"));
        BXTestRegistry registry{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
        if (c.foreign != nullptr)
            SetValue(HKEY_CLASSES_ROOT, mime, L"Extension", c.foreign);
        const auto before = DumpRegistryValues(HKEY_CLASSES_ROOT, mime);

        ApplyWithPass(c.firstChoice);
        // The pass sets Extension to .vtm for any first choice, and a narrower or empty choice
        // later keeps it.
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, mime, L"Extension"), L".vtm");
        ApplyWithPass(u"mpl");
        ApplyWithPass(u"");
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, mime, L"Extension"), L".vtm");

        CRegistrarMachine machine;
        machine.database = m_database.get();
        CFileAssociationRegistrar registrar(machine);
        // RegisterProductTypes(false) on a fresh registrar must leave the MIME key exactly as it
        // was before the product touched it.
        registrar.RegisterProductTypes(false);
        EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, mime), before);
    }
}

} // namespace

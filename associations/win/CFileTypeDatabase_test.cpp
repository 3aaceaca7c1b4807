/*
 * Checks CFileTypeDatabase's fatal path and how settings shape its lists, using XML files written
 * to a temp folder. CAssociationsTestTools supplies settings and translation, and FatalRecorder
 * catches the fatal message so the process keeps running.
 */
#include "CFileTypeDatabase.h"

#include "BXScopedTempFolder.h"
#include "CAssociationsTestTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs a recording handler for its lifetime and restores the previous one on destruction. The
// handler captures this, so a FatalRecorder must stay where it was built.
struct FatalRecorder {
    std::vector<std::pair<std::u16string, std::u16string>> calls;
    CFileTypeDatabase::FatalHandler previous;
    FatalRecorder()
    {
        previous = CFileTypeDatabase::SetFatalHandler(
            [this](const BXString& title, const BXString& text) { calls.emplace_back(title.View(), text.View()); });
    }
    ~FatalRecorder() { CFileTypeDatabase::SetFatalHandler(previous); }
};

std::vector<std::u16string> Items(const BXStringArray& list)
{
    std::vector<std::u16string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.emplace_back(list[i].View());
    return items;
}

} // namespace

TEST(CFileTypeDatabase, UnusableFilesGiveTheFatalMessageOnce)
{
    // Each case pairs a file text with the version the message must report: an old version, a
    // wrong root that still reports its version, and no file at all, which reports "Unknown".
    const std::pair<const char*, const char16_t*> cases[] = {
        {"<VTFA version=\"0.9\"/>", u"0.9"},
        {"<TYPES version=\"1.0\"/>", u"1.0"},
        {nullptr, u"Unknown"},
    };
    for (const auto& [text, version] : cases) {
        CAssociationsTestTools tools;
        FatalRecorder fatal;
        BXScopedTempFolder folder;
        BXString path = BXString(BXFromWide((folder.Path() / "FileAssociations.xml").c_str()));
        if (text != nullptr)
            folder.WriteFile("FileAssociations.xml", text);
        CFileTypeDatabase database([path] { return path; });
        // Two queries but one message, because a failed load is not retried.
        EXPECT_TRUE(database.AllEntries().IsEmpty());
        EXPECT_TRUE(database.SupportedExtensions().IsEmpty());
        ASSERT_EQ(fatal.calls.size(), 1u);
        EXPECT_EQ(fatal.calls[0].first, u"T:Information");
        // Each "T:" marks one translated piece. The path and version are formatted into an already
        // translated template, so they carry no prefix of their own.
        EXPECT_EQ(fatal.calls[0].second,
                  u"T:Failed to load file associations file.T:This is a fatal error, so the program must close.\r\n\r\n"
                  u"T:Please reinstall the latest version of the program to fix this problem.\r\n\r\nT:Path: " +
                      std::u16string(path.View()) + u"\r\nVersion: " + version);
    }
}

TEST(CFileTypeDatabase, ProductKeysAndFeaturesShapeTheLists)
{
    CAssociationsTestTools tools;
    // The expected lists 7 and 8 are mp3 and png: the types from this key that the file describes,
    // in place of the file's own wav.
    tools.m_keys[u"/*/Product/DefaultFileTypes"] = u"mp3;dat;png";
    // Only feature 18 is on, so of the checked lists only 2 and 10 are served.
    tools.m_features = {18};
    BXScopedTempFolder folder;
    folder.WriteFile("FileAssociations.xml", R"(<VTFA version="2">
<DescriptionTypes><Audio>mp3</Audio><Image>png</Image><Video>mkv</Video><Data>iso</Data></DescriptionTypes>
<DefaultFileTypes>wav</DefaultFileTypes><IMGTypes>png</IMGTypes><OTTypes>iso</OTTypes></VTFA>)");
    const BXString path = BXString(BXFromWide((folder.Path() / "FileAssociations.xml").c_str()));
    CFileTypeDatabase database([path] { return path; });
    using Strings = std::vector<std::u16string>;
    EXPECT_EQ(Items(database.ListByIndex(7, false)), (Strings{u"mp3", u"png"}));
    EXPECT_EQ(Items(database.DefaultAssociationSet()), (Strings{u"mp3", u"png"}));
    EXPECT_EQ(Items(database.ListByIndex(2, true)), (Strings{u"png"}));
    EXPECT_EQ(Items(database.ListByIndex(10, true)), (Strings{u"png"}));
    EXPECT_TRUE(database.ListByIndex(3, true).IsEmpty());
    EXPECT_EQ(Items(database.ListByIndex(3, false)), (Strings{u"mkv"}));
    EXPECT_TRUE(database.ListByIndex(4, true).IsEmpty());
    EXPECT_TRUE(database.ListByIndex(14, true).IsEmpty());
    EXPECT_EQ(Items(database.ListByIndex(14, false)), (Strings{u"iso"}));
    // Index 15 is past the last list.
    EXPECT_TRUE(database.ListByIndex(15, false).IsEmpty());
    EXPECT_EQ(Items(database.SupportedExtensions()), (Strings{u"png", u"iso"}));
}

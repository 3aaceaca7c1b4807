/*
 * Tests CPackageDownloader with local file paths as addresses. A whole payload lands in a folder
 * that does not exist yet, and a missing source fails without leaving a target file.
 */
#include "CPackageDownloader.h"

#include "BXScopedTempFolder.h"
#include "BXTestTools.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

BXString Text(const std::filesystem::path& path)
{
    return BXString(path.wstring().c_str());
}

} // namespace

TEST(CPackageDownloaderTest, FetchesTheWholePayloadIntoTheTarget)
{
    BXTestTools tools;
    BXScopedTempFolder temp;
    // Ten thousand bytes, so the whole-file comparison catches a partial copy.
    const std::string payload(10000, 'z');
    const auto source = temp.WriteFile(L"source\\payload.zip", payload);
    const auto target = temp.Path() / L"work" / L"payload.zip";

    CPackageDownloader downloader;
    EXPECT_TRUE(downloader.Download(Text(source), Text(target), BXString(u"Title"), BXString(u"Text")));
    EXPECT_EQ(temp.ReadFile(L"work\\payload.zip"), payload);
}

TEST(CPackageDownloaderTest, AMissingSourceFailsAndLeavesNoTarget)
{
    BXTestTools tools;
    BXScopedTempFolder temp;
    const auto target = temp.Path() / L"work" / L"payload.zip";

    CPackageDownloader downloader;
    EXPECT_FALSE(
        downloader.Download(Text(temp.Path() / L"absent.zip"), Text(target), BXString(u"Title"), BXString(u"Text")));
    // A failed download must leave nothing at the target path.
    EXPECT_FALSE(std::filesystem::exists(target));
}

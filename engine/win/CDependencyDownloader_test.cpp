/*
 * Drives CDependencyDownloader with a local 64 KiB file standing as the address and a run host
 * that records its calls. One case checks that the content arrives whole and progress ends at 100.
 * The other checks that a cancel already requested yields false, no file and an error text.
 */
#include "CDependencyDownloader.h"

#include "BXScopedTempFolder.h"
#include "BXTestTools.h"
#include "CRecordingRunHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

BXString Text(const std::filesystem::path& path)
{
    return BXString(path.wstring().c_str());
}

} // namespace

TEST(CDependencyDownloaderTest, ShowsProgressOnTheRunPageAndWritesTheWholeProgram)
{
    BXTestTools tools;
    BXScopedTempFolder temp;
    // 64 KiB is large enough to produce progress reports before the end.
    const std::string program(64 * 1024, 'p');
    const auto source = temp.WriteFile(L"server\\setup.exe", program);
    CRecordingRunHost host;
    BXString error;

    CDependencyDownloader downloader;
    ASSERT_TRUE(downloader.Download(Text(source), Text(temp.Path() / L"setup.exe"), host, error));
    EXPECT_EQ(temp.ReadFile(L"setup.exe"), program);
    ASSERT_FALSE(host.positions.empty());
    EXPECT_EQ(host.positions.back(), 100);
    EXPECT_FALSE(host.statusTexts.empty());
}

TEST(CDependencyDownloaderTest, ACancelOnThePageStopsTheLoadAndLeavesNoFile)
{
    BXTestTools tools;
    BXScopedTempFolder temp;
    const auto source = temp.WriteFile(L"server\\setup.exe", std::string(64 * 1024, 'p'));
    CRecordingRunHost host;
    // The cancel is already set when the load begins, so no part of the file may be left at the
    // target.
    host.cancelRequested = true;
    BXString error;

    CDependencyDownloader downloader;
    EXPECT_FALSE(downloader.Download(Text(source), Text(temp.Path() / L"setup.exe"), host, error));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / L"setup.exe"));
    EXPECT_FALSE(error.IsEmpty());
}

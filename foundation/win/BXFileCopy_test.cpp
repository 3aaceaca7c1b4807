/*
 * Tests of BXFileCopy against real files in a temporary folder: byte contents across buffer
 * boundaries, copied write times, attributes reset on the target, replacement of a longer target,
 * and the error codes and leftovers of failed copies. Pattern gives data where a lost or repeated
 * chunk shows up as a mismatch.
 */
#include "BXFileCopy.h"
#include "BXHandle.h"
#include "BXScopedTempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BXString Wide(const std::filesystem::path& path)
{
    // Goes through the wide string so non-ASCII temporary paths survive the conversion into
    // BXString.
    return BXString(BXFromWide(path.wstring().c_str()));
}

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xFF);
    return bytes;
}

uint64_t LastWriteTime(const std::filesystem::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(::GetFileAttributesExW(path.wstring().c_str(), GetFileExInfoStandard, &data));
    // Joins the two halves of the FILETIME into one 64-bit count so times compare with a single
    // equality.
    return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

TEST(BXFileCopy, CopiesEveryByteAcrossBufferBoundsWithTheTimeAndNormalAttributes)
{
    BXScopedTempFolder temp;
    BXFileCopy copier;
    constexpr size_t kBuffer = BXFileCopy::kBufferBytes;
    // Sizes cover empty, one byte, one below, at and one above the buffer size, and several
    // buffers plus a remainder.
    for (size_t size : {size_t(0), size_t(1), kBuffer - 1, kBuffer, kBuffer + 1, 3 * kBuffer + 17}) {
        const std::string name = "source" + std::to_string(size);
        const std::filesystem::path source = temp.WriteFile(name, Pattern(size));
        FILETIME old{};
        old.dwHighDateTime = 0x01D00000; // 2014: clearly not the time of the copy
        BXHandle handle(
            ::CreateFileW(source.wstring().c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(handle.IsValid());
        // Setting the source's write time far from now shows the copy carries it over rather than
        // getting a fresh one.
        ASSERT_TRUE(::SetFileTime(handle.Get(), nullptr, nullptr, &old));
        handle.Reset();
        // A read-only, hidden source checks that the target still comes out with neither
        // attribute.
        ASSERT_TRUE(::SetFileAttributesW(source.wstring().c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

        const std::filesystem::path target = temp.Path() / ("target" + std::to_string(size));
        EXPECT_EQ(copier.Copy(Wide(source), Wide(target)), 0u) << size;
        EXPECT_EQ(temp.ReadFile(target.filename()), Pattern(size)) << size;
        EXPECT_EQ(LastWriteTime(target), LastWriteTime(source)) << size;
        EXPECT_EQ(::GetFileAttributesW(target.wstring().c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
                  0u)
            << size;
        ::SetFileAttributesW(source.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(BXFileCopy, ReplacesALongerTarget)
{
    BXScopedTempFolder temp;
    const std::filesystem::path source = temp.WriteFile("new.bin", "new");
    const std::filesystem::path target = temp.WriteFile("old.bin", std::string(5000, 'o'));
    EXPECT_EQ(BXFileCopy().Copy(Wide(source), Wide(target)), 0u);
    // CREATE_ALWAYS truncates, so none of the 5000 old bytes remain after the three new ones.
    EXPECT_EQ(temp.ReadFile("old.bin"), "new");
}

TEST(BXFileCopy, FailuresLeaveTheTargetAsItWasWithTheErrorCode)
{
    BXScopedTempFolder temp;
    const std::filesystem::path source = temp.WriteFile("source.bin", Pattern(1000));
    const std::filesystem::path held = temp.WriteFile("held.bin", "in use");
    // Opening with share mode 0 makes any other open of this file fail with a sharing violation.
    BXHandle holder(::CreateFileW(held.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.IsValid());
    BXFileCopy copier;
    EXPECT_EQ(copier.Copy(Wide(source), Wide(held)), uint32_t(ERROR_SHARING_VIOLATION));
    holder.Reset();
    EXPECT_EQ(temp.ReadFile("held.bin"), "in use");

    const std::filesystem::path fresh = temp.Path() / "fresh.bin";
    // A missing source fails before the target is opened, so no file named "fresh.bin" appears.
    EXPECT_EQ(copier.Copy(Wide(temp.Path() / "missing.bin"), Wide(fresh)), uint32_t(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // A target in a folder that does not exist fails with path-not-found, and the copy does not
    // create the folder.
    EXPECT_EQ(copier.Copy(Wide(source), Wide(temp.Path() / "no folder" / "x.bin")), uint32_t(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "no folder"));
}

} // namespace

/*
 * Tests the destination checks against a fake machine. A table pairs each typed text with the
 * refusal expected and the text left afterwards. Separate tests cover the boundaries of creation
 * and free space, the empty facts, and the trailing-backslash helper. A refused destination keeps
 * its typed text, and an accepted one comes back in its full form.
 */
#include "CDestinationRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const BXString& text)
{
    return std::string(text.ToUtf8().Get());
}

BXString Text(const char* utf8)
{
    return BXString::FromUtf8(utf8);
}

// A fake machine that records each folder it is asked to create. By default creation works, free
// space is 1 TiB and one other version is installed.
struct Machine {
    std::vector<std::string> created;
    bool canCreate = true;
    bool knowsFreeSpace = true;
    uint64_t freeBytes = uint64_t(1) << 40;
    std::vector<std::string> otherFolders{"C:\\Program Files\\Brenix\\Cantora 22\\"};

    CDestinationFacts Facts()
    {
        CDestinationFacts facts;
        facts.windowsFolder = Text("C:\\Windows\\");
        for (const std::string& folder : otherFolders)
            facts.otherVersionFolders.Add(Text(folder.c_str()));
        // The lambdas capture this, so the Machine must outlive the facts it returns.
        facts.createFolder = [this](const BXString& folder) {
            created.push_back(Utf8(folder));
            return canCreate;
        };
        facts.freeSpace = [this](const BXString& drive, uint64_t& bytes) {
            // Checks that the drive handed to the space query ends with a backslash.
            EXPECT_EQ(Utf8(drive).back(), '\\');
            bytes = freeBytes;
            return knowsFreeSpace;
        };
        return facts;
    }
};

struct CheckCase {
    const char* typed;
    CDestinationProblem problem;
    const char* stored; // the destination afterwards
};

TEST(CDestinationRules, ChecksInOrder)
{
    using D = CDestinationProblem;
    const CheckCase cases[] = {
        {"", D::Empty, ""},
        {"   ", D::Empty, "   "},
        {"C:\\", D::DriveRoot, "C:\\"},
        {"C:", D::DriveRoot, "C:"},
        {"C:\\\\\\", D::DriveRoot, "C:\\\\\\"},
        {"c:\\windows\\Cantora\\", D::WindowsFolder, "c:\\windows\\Cantora\\"},
        {"C:\\Windows\\", D::WindowsFolder, "C:\\Windows\\"},
        {"C:\\WindowsApps\\", D::None, "C:\\WindowsApps\\"},
        {"C:\\Program Files\\Brenix\\Cantora 22\\", D::OtherVersion, "C:\\Program Files\\Brenix\\Cantora 22\\"},
        {"c:\\program files\\brenix\\", D::OtherVersion, "c:\\program files\\brenix\\"},
        {"C:\\Program Files\\Brenix\\Cantora 22\\Sub\\", D::None, "C:\\Program Files\\Brenix\\Cantora 22\\Sub\\"},
        {"D:\\Apps\\\\\\", D::None, "D:\\Apps\\"},
        {"D:\\Apps", D::None, "D:\\Apps\\"},
        {"\\\\server\\share\\Cantora\\", D::None, "\\\\server\\share\\Cantora\\"},
        // Typed paths that are not full paths, or escape a check through their spelling.
        {"Apps", D::NotFullPath, "Apps"},
        {"Apps\\Cantora\\", D::NotFullPath, "Apps\\Cantora\\"},
        {"\\Apps\\", D::NotFullPath, "\\Apps\\"},
        {"C:Apps\\", D::NotFullPath, "C:Apps\\"},
        {"C:\\Apps\\Can?tora\\", D::NotFullPath, "C:\\Apps\\Can?tora\\"},
        {"C:/Windows/x", D::WindowsFolder, "C:/Windows/x"},
        {"C:\\Apps\\..\\Windows\\x\\", D::WindowsFolder, "C:\\Apps\\..\\Windows\\x\\"},
        {"C:\\Program Files\\Brenix\\Cantora 22\\..\\", D::OtherVersion, "C:\\Program Files\\Brenix\\Cantora 22\\..\\"},
        {"C:\\..\\", D::DriveRoot, "C:\\..\\"},
        {"  D:\\Apps\\Cantora \\ ", D::None, "D:\\Apps\\Cantora\\"},
        {"D:\\Apps\\.\\Cantora.\\", D::None, "D:\\Apps\\Cantora\\"},
    };
    // A fresh Machine per case, so created holds only that case's folder.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Machine machine;
        BXString destination = Text(c.typed);
        EXPECT_EQ(CheckDestination(destination, machine.Facts()), c.problem);
        EXPECT_EQ(Utf8(destination), c.stored);
        // Only an accepted destination is created, and in its full form.
        if (c.problem == D::None)
            EXPECT_EQ(machine.created, std::vector<std::string>{c.stored});
        else
            EXPECT_TRUE(machine.created.empty());
    }
}

TEST(CDestinationRules, CreationAndFreeSpace)
{
    using D = CDestinationProblem;
    // One text serves every machine here, because a refusal leaves it as typed and the accepted
    // run stores back the same form.
    Machine refused;
    refused.canCreate = false;
    BXString destination = Text("D:\\Apps\\");
    EXPECT_EQ(CheckDestination(destination, refused.Facts()), D::CannotCreate);

    Machine low;
    // One byte short of 20 MiB shifts down to 19 whole MiB, below kMinimumFreeMiB.
    low.freeBytes = (uint64_t(20) << 20) - 1;
    EXPECT_EQ(CheckDestination(destination, low.Facts()), D::LowSpace);

    Machine exact;
    exact.freeBytes = uint64_t(20) << 20;
    EXPECT_EQ(CheckDestination(destination, exact.Facts()), D::None);

    Machine unknown;
    // The zero bytes are ignored because the query reports it cannot tell.
    unknown.freeBytes = 0;
    unknown.knowsFreeSpace = false;
    EXPECT_EQ(CheckDestination(destination, unknown.Facts()), D::None);
}

TEST(CDestinationRules, EmptyWindowsFolderRefusesEverything)
{
    Machine machine;
    CDestinationFacts facts = machine.Facts();
    // An empty Windows folder refuses even a folder on another drive.
    facts.windowsFolder = BXString();
    BXString destination = Text("D:\\Apps\\");
    EXPECT_EQ(CheckDestination(destination, facts), CDestinationProblem::WindowsFolder);
}

TEST(CDestinationRules, EmptyOtherVersionFolderRefusesNothing)
{
    Machine machine;
    // An empty other-version entry refuses nothing, unlike the empty Windows folder.
    machine.otherFolders = {""};
    BXString destination = Text("D:\\Apps\\");
    EXPECT_EQ(CheckDestination(destination, machine.Facts()), CDestinationProblem::None);
}

TEST(CDestinationRules, OneTrailingBackslash)
{
    // Covers the three branches: trimming a run, appending one, and leaving an empty text alone.
    EXPECT_EQ(Utf8(WithOneTrailingBackslash(Text("D:\\Apps\\\\\\"))), "D:\\Apps\\");
    EXPECT_EQ(Utf8(WithOneTrailingBackslash(Text("D:\\Apps"))), "D:\\Apps\\");
    EXPECT_EQ(Utf8(WithOneTrailingBackslash(BXString())), "");
}

} // namespace

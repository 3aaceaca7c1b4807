/*
 * Checks that BXTextFile::ReadTextFile sends an address to the installed readAll hook and decodes
 * the bytes it returns. It also checks that a failed or hookless read returns false and empties
 * the output, and how BXIsAddress tells addresses from paths. HooksGuard removes the hooks on
 * scope exit, so later tests start without them.
 */
#include "BXRemoteFiles.h"

#include "BXTextFile.h"

#include <gtest/gtest.h>

namespace {

int g_readCalls = 0;

bool ReadGreeting(const BXString& address, std::vector<uint8_t>& bytes)
{
    ++g_readCalls;
    if (!(address == u"http://127.0.0.1/hello.txt")) {
        return false;
    }
    // Three prefix bytes that decoding must drop, since the test expects plain hello.
    const char text[] = "\xEF\xBB\xBFhello";
    bytes.assign(text, text + sizeof(text) - 1);
    return true;
}

struct HooksGuard {
    explicit HooksGuard(const BXRemoteFileHooks& hooks) { BXSetRemoteFileHooks(hooks); }
    ~HooksGuard() { BXSetRemoteFileHooks({}); }
};

} // namespace

TEST(BXRemoteFiles, AddressTextIsReadThroughTheHookAndDecoded)
{
    BXRemoteFileHooks hooks;
    hooks.readAll = &ReadGreeting;
    HooksGuard guard(hooks);
    g_readCalls = 0;
    BXString text;
    EXPECT_TRUE(BXTextFile::ReadTextFile(u"http://127.0.0.1/hello.txt", text));
    EXPECT_EQ(text, u"hello");
    EXPECT_FALSE(BXTextFile::ReadTextFile(u"http://127.0.0.1/other.txt", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(g_readCalls, 2);
}

TEST(BXRemoteFiles, AddressWithoutHookCannotBeRead)
{
    BXSetRemoteFileHooks({});
    BXString text(u"old");
    EXPECT_FALSE(BXTextFile::ReadTextFile(u"http://127.0.0.1/hello.txt", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(BXIsAddress(u"ftp://x/y"));
    EXPECT_FALSE(BXIsAddress(u"C:\\x\\y"));
}

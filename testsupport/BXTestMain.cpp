// Entry of every unit-test binary. Windows builds link with -municode, which
// gtest_main cannot serve, so the wide entry starts GoogleTest itself.
#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // CTest passes a binary only on this line: code that ends the process in
    // the middle of the run would otherwise look like a pass.
    if (result == 0) {
        std::fputs("bx-testmain: every test ran and passed\n", stdout);
        std::fflush(stdout);
    }
    return result;
}

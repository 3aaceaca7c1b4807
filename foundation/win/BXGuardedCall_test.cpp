/*
 * Tests BXGuardedCall by raising each hardware fault it takes inside a guarded lambda and checking
 * that the call is abandoned with the matching code. Other tests check that normal calls, C++
 * exceptions and other exception codes pass through. They also check that nested guards each take
 * their own fault and that repeated faults, stack overflows included, are each caught.
 */
#include "BXGuardedCall.h"

#include "BXWindows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// volatile keeps each fault in the code the compiler emits.
int* volatile g_nowhere = nullptr;
volatile int g_zero = 0;

void WriteNowhere()
{
    *g_nowhere = 1;
}

void DivideByZero()
{
    volatile int value = 7 / g_zero;
    (void)value;
}

void IllegalInstruction()
{
    __builtin_trap();
}

void PrivilegedInstruction()
{
    asm volatile("hlt");
}

// Each call goes one level deeper with a 4096-byte frame and never reaches depth 0, so it runs
// until the stack overflows; adding frame[0] after the call keeps the recursion from becoming a
// loop.
__attribute__((noinline)) int Recurse(int depth)
{
    volatile char frame[4096];
    frame[0] = char(depth);
    return depth > 0 ? Recurse(depth + 1) + frame[0] : 0;
}

void OverflowStack()
{
    Recurse(1);
}

struct FaultCase {
    const char* name;
    void (*fault)();
    uint32_t code;
};

// Each entry pairs a fault with the exception code the guard must report for it.
const FaultCase kFaults[] = {
    {"write through null", &WriteNowhere, EXCEPTION_ACCESS_VIOLATION},
    {"integer division by zero", &DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO},
    {"undefined instruction", &IllegalInstruction, EXCEPTION_ILLEGAL_INSTRUCTION},
    {"privileged instruction", &PrivilegedInstruction, EXCEPTION_PRIV_INSTRUCTION},
    {"stack overflow", &OverflowStack, EXCEPTION_STACK_OVERFLOW},
};

constexpr DWORD kOwnCode = 0xE0424701;
LONG g_ownSeen = 0;

// Resumes only kOwnCode, counting each time, and passes every other exception on.
LONG CALLBACK ResumeOwnCode(EXCEPTION_POINTERS* info)
{
    if (info->ExceptionRecord->ExceptionCode != kOwnCode)
        return EXCEPTION_CONTINUE_SEARCH;
    ++g_ownSeen;
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

TEST(BXGuardedCall, FaultAbandonsTheCallWithItsCode)
{
    for (const FaultCase& c : kFaults) {
        std::string after = "untouched";
        uint32_t code = 0;
        const bool returned = BXGuardedCall(
            [&] {
                c.fault();
                after = "ran past the fault";
            },
            &code);
        EXPECT_FALSE(returned) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        // after stays untouched because the lambda is abandoned at the fault.
        EXPECT_EQ(after, "untouched") << c.name;
    }
}

TEST(BXGuardedCall, NormalCallReturnsWithItsResult)
{
    // faultCode is written only on a fault, so 12345 must survive.
    uint32_t code = 12345;
    int result = 0;
    EXPECT_TRUE(BXGuardedCall([&] { result = 6 * 7; }, &code));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(code, 12345u) << "no fault, code left alone";
}

TEST(BXGuardedCall, CppExceptionPassesThroughAndTheGuardIsGone)
{
    uint32_t code = 0;
    // The throw leaves through the guard, whose scope then removes its handler and restores the
    // thread's slot.
    EXPECT_THROW(BXGuardedCall([] { throw std::runtime_error("thrown inside"); }, &code), std::runtime_error);
    bool caughtInside = false;
    EXPECT_TRUE(BXGuardedCall(
        [&] {
            try {
                throw std::logic_error("caught inside");
            } catch (const std::logic_error&) {
                caughtInside = true;
            }
        },
        &code));
    EXPECT_TRUE(caughtInside);
    EXPECT_FALSE(BXGuardedCall(&WriteNowhere, &code)) << "a guard after a thrown one still works";
}

TEST(BXGuardedCall, OtherExceptionsReachTheHandlersAfterIt)
{
    // The guard's handler, added later and also in front, runs before this one and must pass
    // kOwnCode on.
    void* handler = ::AddVectoredExceptionHandler(1, &ResumeOwnCode);
    ASSERT_NE(handler, nullptr);
    g_ownSeen = 0;
    uint32_t code = 0;
    bool resumed = false;
    const bool returned = BXGuardedCall(
        [&] {
            ::RaiseException(kOwnCode, 0, 0, nullptr);
            ::OutputDebugStringW(L"guarded call: a debug line passes by\n");
            // resumed is set only if RaiseException returned and the debug-print exception raised
            // inside OutputDebugStringW was passed by too.
            resumed = true;
        },
        &code);
    ::RemoveVectoredExceptionHandler(handler);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(g_ownSeen, 1);
}

TEST(BXGuardedCall, InnerGuardTakesItsFaultAndOuterGoesOn)
{
    uint32_t outerCode = 0;
    uint32_t innerCode = 0;
    bool innerReturned = true;
    bool outerFinished = false;
    const bool outerReturned = BXGuardedCall(
        [&] {
            // The inner guard is innermost, so it takes the division fault and the outer lambda
            // goes on.
            innerReturned = BXGuardedCall(&DivideByZero, &innerCode);
            outerFinished = true;
        },
        &outerCode);
    EXPECT_TRUE(outerReturned);
    EXPECT_TRUE(outerFinished);
    EXPECT_FALSE(innerReturned);
    EXPECT_EQ(innerCode, uint32_t(EXCEPTION_INT_DIVIDE_BY_ZERO));

    // After an inner guard returned normally, the outer one takes the fault.
    bool innerOk = false;
    EXPECT_FALSE(BXGuardedCall(
        [&] {
            innerOk = BXGuardedCall([] {}, &innerCode);
            WriteNowhere();
        },
        &outerCode));
    EXPECT_TRUE(innerOk);
    EXPECT_EQ(outerCode, uint32_t(EXCEPTION_ACCESS_VIOLATION));
}

TEST(BXGuardedCall, RepeatedFaultsAreEachTaken)
{
    for (int round = 0; round < 5; ++round) {
        uint32_t code = 0;
        // Even rounds write through null and odd rounds overflow the stack; the second overflow is
        // caught only because the guard re-arms the stack's guard page after the first.
        EXPECT_FALSE(BXGuardedCall(round % 2 == 0 ? &WriteNowhere : &OverflowStack, &code)) << round;
        EXPECT_EQ(code, round % 2 == 0 ? uint32_t(EXCEPTION_ACCESS_VIOLATION) : uint32_t(EXCEPTION_STACK_OVERFLOW))
            << round;
    }
}

TEST(BXGuardedCall, FaultCodesItTakes)
{
    EXPECT_TRUE(BXIsHardwareFault(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(BXIsHardwareFault(EXCEPTION_STACK_OVERFLOW));
    EXPECT_FALSE(BXIsHardwareFault(EXCEPTION_BREAKPOINT));
    EXPECT_FALSE(BXIsHardwareFault(0xE06D7363)) << "C++ throw";
    EXPECT_FALSE(BXIsHardwareFault(DBG_PRINTEXCEPTION_C));
    EXPECT_FALSE(BXIsHardwareFault(EXCEPTION_GUARD_PAGE)) << "used on purpose by programs";
}

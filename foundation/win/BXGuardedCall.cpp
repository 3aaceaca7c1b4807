#include "BXGuardedCall.h"

#include "BXWindows.h"

namespace {

struct GuardState {
    // __builtin_setjmp's buffer: frame, resume address, stack and spare words.
    void* jump[5] = {};
    GuardState* outer = nullptr;
    uintptr_t landingStack = 0;
    volatile DWORD code = 0;
    volatile LONG landed = 0;
#if defined(__i386__)
    // x86 keeps its frame-handler chain in the thread block, outside the
    // register context: frames the abandoned call registered must go with it.
    void* frameHandlers = nullptr;
#endif
};

NT_TIB* ThreadBlock()
{
    // NtCurrentTeb's own segment read trips a false array-bounds warning in GCC 12.
#if defined(__i386__)
    NT_TIB* block = nullptr;
    asm volatile("movl %%fs:0x18, %0" : "=r"(block));
    return block;
#else
    NT_TIB* block = nullptr;
    asm volatile("movq %%gs:0x30, %0" : "=r"(block));
    return block;
#endif
}

DWORD GuardSlot()
{
    static const DWORD slot = ::TlsAlloc();
    return slot;
}

GuardState* CurrentGuard()
{
    const DWORD lastError = ::GetLastError();
    auto* state = static_cast<GuardState*>(::TlsGetValue(GuardSlot()));
    ::SetLastError(lastError);
    return state;
}

#if defined(__i386__)
__attribute__((force_align_arg_pointer))
#endif
[[noreturn]] __attribute__((noinline)) void
Land()
{
    __builtin_longjmp(CurrentGuard()->jump, 1);
}

LONG CALLBACK GuardHandler(EXCEPTION_POINTERS* info)
{
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (!BXIsHardwareFault(code))
        return EXCEPTION_CONTINUE_SEARCH;
    GuardState* state = CurrentGuard();
    // A second fault before the first one landed is not ours to hide.
    if (state == nullptr || state->landed != 0)
        return EXCEPTION_CONTINUE_SEARCH;
    state->code = code;
    state->landed = 1;
    // Resume in Land on the stack below the guard's frame, as if Land had just
    // been called: the faulting frames are abandoned, so their stack is free,
    // and the fault's own stack pointer may sit on an overflowed stack.
    const uintptr_t stack = (state->landingStack & ~uintptr_t(15)) - sizeof(void*);
    CONTEXT* context = info->ContextRecord;
#if defined(__x86_64__)
    context->Rsp = stack;
    context->Rip = reinterpret_cast<DWORD64>(&Land);
#elif defined(__i386__)
    context->Esp = DWORD(stack);
    context->Eip = reinterpret_cast<DWORD>(&Land);
#else
#error "BXGuardedCall knows x86 and x86-64 only"
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Its frame lies between the guard's and the call's, so the landing stack
// taken here lies below everything the guard still needs.
__attribute__((noinline)) void CallArmed(GuardState* state, void (*entry)(void*), void* context)
{
    volatile char marker[256];
    marker[0] = 0;
    state->landingStack = reinterpret_cast<uintptr_t>(&marker[0]);
    entry(context);
}

// An overflow used up the stack's guard page; without a new one the next
// overflow would end the process unseen.
void GuardStackAgain()
{
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const auto* block = ThreadBlock();
    DWORD previous = 0;
    ::VirtualProtect(block->StackLimit, system.dwPageSize, PAGE_READWRITE | PAGE_GUARD, &previous);
}

class CGuardScope {
public:
    explicit CGuardScope(GuardState* state) : m_state(state), m_handler(::AddVectoredExceptionHandler(1, &GuardHandler))
    {
        state->outer = static_cast<GuardState*>(::TlsGetValue(GuardSlot()));
#if defined(__i386__)
        state->frameHandlers = ThreadBlock()->ExceptionList;
#endif
        ::TlsSetValue(GuardSlot(), state);
    }
    ~CGuardScope()
    {
        ::TlsSetValue(GuardSlot(), m_state->outer);
        if (m_handler != nullptr)
            ::RemoveVectoredExceptionHandler(m_handler);
    }
    CGuardScope(const CGuardScope&) = delete;
    CGuardScope& operator=(const CGuardScope&) = delete;

private:
    GuardState* m_state;
    void* m_handler;
};

} // namespace

bool BXIsHardwareFault(uint32_t exceptionCode)
{
    switch (exceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        return false;
    }
}

bool BXGuardedCallRaw(void (*entry)(void*), void* context, uint32_t* faultCode)
{
    if (GuardSlot() == TLS_OUT_OF_INDEXES) {
        entry(context);
        return true;
    }
    GuardState state;
    CGuardScope scope(&state);
    if (__builtin_setjmp(state.jump) != 0) {
#if defined(__i386__)
        ThreadBlock()->ExceptionList = static_cast<EXCEPTION_REGISTRATION_RECORD*>(state.frameHandlers);
#endif
        if (state.code == EXCEPTION_STACK_OVERFLOW)
            GuardStackAgain();
        if (faultCode != nullptr)
            *faultCode = state.code;
        return false;
    }
    CallArmed(&state, entry, context);
    return true;
}

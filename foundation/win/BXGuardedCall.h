// Runs a call on this thread so that a hardware fault inside it (bad memory
// access, bad instruction, integer division by zero, stack overflow) abandons
// the call instead of ending the process. Every other exception passes by.
#pragma once

#include <cstdint>
#include <type_traits>

// Runs entry(context). True when it returned; false when a fault abandoned
// it, with the exception code in *faultCode. An abandoned call's frames are
// dropped without running their destructors, and any lock it held stays held:
// guard only calls into code that cannot be trusted, and keep that code's
// module loaded afterwards. Guards nest; the innermost one takes the fault.
bool BXGuardedCallRaw(void (*entry)(void*), void* context, uint32_t* faultCode);

template <typename Call> bool BXGuardedCall(Call&& call, uint32_t* faultCode)
{
    using CallType = std::remove_reference_t<Call>;
    return BXGuardedCallRaw([](void* context) { (*static_cast<CallType*>(context))(); },
                            const_cast<void*>(static_cast<const void*>(&call)), faultCode);
}

// True for the exception codes a guard takes.
bool BXIsHardwareFault(uint32_t exceptionCode);

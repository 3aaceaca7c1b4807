// One small plug-in library per kind the installer recognises, chosen at build
// time (BX_PLUGIN_<KIND>); the .def file of each build names its exports.
#include "PluginInterfaces.h"

#include <cstring>

#ifdef BX_PLUGIN_FAULTS
// The faulting builds write through a null pointer in their recording call.
static int* volatile g_nowhere = nullptr;
#define BX_FAULT_HERE() (*g_nowhere = 1)
#else
#define BX_FAULT_HERE() ((void)0)
#endif

#if defined(BX_PLUGIN_SOURCE) || defined(BX_PLUGIN_BOTH)
namespace {
#ifdef BX_SOURCE_OLD
constexpr const BXChar* kSourceVersion = u"3";
#else
constexpr const BXChar* kSourceVersion = u"4";
#endif
class TestSource final : public IBXInputSource {
public:
    void Release() override { delete this; }
    int32_t GetInfoText(int32_t item, BXChar* buffer, int32_t units) override
    {
        if (item == kItemFileTypes)
            BX_FAULT_HERE();
        const BXChar* text = item == kItemDescription        ? u"Test Input Source"
                             : item == kItemFileTypes        ? u"tis;Test Source File;tis2;Second Source Type"
                             : item == kItemInterfaceVersion ? kSourceVersion
                                                             : nullptr;
        if (text == nullptr)
            return -1;
        int32_t length = 0;
        while (text[length] != 0)
            ++length;
        if (buffer != nullptr && units > length)
            std::memcpy(buffer, text, sizeof(BXChar) * size_t(length + 1));
        return length;
    }

private:
    ~TestSource() = default;
};
} // namespace
extern "C" IBXInputSource* BX_PLUGIN_CALL GetInputSource(void*)
{
    return new TestSource;
}
#endif

#if defined(BX_PLUGIN_MODULE) || defined(BX_PLUGIN_BOTH)
namespace {
char g_description[] = "Foreign Test Input";
char g_extensions[] = "abc;abd\0ABC Audio File\0xyz\0XYZ Audio File\0";
BXInputModuleHeadNative g_module = {0x100, reinterpret_cast<uintptr_t>(g_description), 0, 0,
                                    reinterpret_cast<uintptr_t>(g_extensions)};
} // namespace
extern "C" BXInputModuleHeadNative* BX_PLUGIN_CALL winampGetInModule2()
{
    BX_FAULT_HERE();
    return &g_module;
}
#endif

#ifdef BX_PLUGIN_DSP
namespace {
char g_dspDescription[] = "Foreign Test DSP";
BXDspHeadNative g_header = {0x20, reinterpret_cast<uintptr_t>(g_dspDescription), 0};
} // namespace
extern "C" BXDspHeadNative* BX_PLUGIN_CALL winampDSPGetHeader2()
{
    return &g_header;
}
#endif

#ifdef BX_PLUGIN_VIS
extern "C" void* BX_PLUGIN_CALL winampVisGetHeader()
{
    return nullptr;
}
#endif

#ifdef BX_PLUGIN_EFFECT
namespace {
#ifndef BX_EFFECT_VERSION
#define BX_EFFECT_VERSION 2400
#endif
intptr_t BX_PLUGIN_CALL Dispatch(BXEffectRecord*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == EffectContract::kOpcodeVersion ? BX_EFFECT_VERSION : 0;
}
BXEffectRecord g_effect = {EffectContract::kMagic, Dispatch};
} // namespace
extern "C" BXEffectRecord* BX_PLUGIN_CALL EffectEntry(BXEffectHostCallback host)
{
    // A host that does not answer its version is not one this effect runs in.
    return host != nullptr && host(nullptr, 1, 0, 0, nullptr, 0.0f) > 0 ? &g_effect : nullptr;
}
#endif

#ifdef BX_PLUGIN_REMOTE
namespace {
#ifndef BX_REMOTE_API
#define BX_REMOTE_API 1
#endif
void Copy(char* buffer, int32_t size, const char* text)
{
    std::strncpy(buffer, text, size_t(size));
    buffer[size - 1] = 0;
}
} // namespace
extern "C" {
int32_t BX_PLUGIN_CALL gir_requested_api(int32_t)
{
    return BX_REMOTE_API;
}
int32_t BX_PLUGIN_CALL gir_open(int32_t major, int32_t, int32_t, BXRemoteHostTableNative* host)
{
    // The host must hand its table with its own size and the string copy in place.
    if (host == nullptr || host->size != int32_t(sizeof(BXRemoteHostTableNative)) || major != 3)
        return 0;
    char probe[8] = {};
    const auto copy = reinterpret_cast<BXRemoteStringCopy>(host->entries[BXRemoteHostTableNative::kStringCopy]);
    return copy(probe, "ok") == 1 && std::strcmp(probe, "ok") == 0 ? 1 : 0;
}
int32_t BX_PLUGIN_CALL gir_devicenum()
{
    return 7;
}
int32_t BX_PLUGIN_CALL gir_close()
{
    return 1;
}
int32_t BX_PLUGIN_CALL gir_start()
{
    return 1;
}
int32_t BX_PLUGIN_CALL gir_stop()
{
    return 1;
}
void BX_PLUGIN_CALL gir_name(char* buffer, int32_t size)
{
    BX_FAULT_HERE();
    Copy(buffer, size, "Test Remote");
}
void BX_PLUGIN_CALL gir_description(char* buffer, int32_t size)
{
    Copy(buffer, size, "A remote control for tests");
}
void BX_PLUGIN_CALL gir_version(char* buffer, int32_t size)
{
    Copy(buffer, size, "1.5");
}
}
#endif

#ifdef BX_PLUGIN_NONE
extern "C" int32_t BX_PLUGIN_CALL SomethingElse()
{
    return 0;
}
#endif

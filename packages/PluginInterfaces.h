// The binary contracts between the product and the plug-in libraries it
// records: export names, calling convention, and the records those exports
// hand back, each with its 32-bit and 64-bit layout where pointers differ.
// The one place these layouts are declared; the installer and the test
// plug-ins both use it.
#pragma once

#include "BXTypes.h"

#include <cstddef>
#include <cstdint>

// Every export and host function uses the C calling convention: the caller
// cleans the stack, so a host entry that ignores its arguments is safe to
// call with any of them (on x86_64 there is one convention anyway).
#if defined(_WIN32) && !defined(_WIN64)
#define BX_PLUGIN_CALL __cdecl
#else
#define BX_PLUGIN_CALL
#endif

namespace PluginExports {
constexpr const BXChar* kInputSource = u"GetInputSource";
constexpr const BXChar* kInputModule = u"winampGetInModule2";
constexpr const BXChar* kDspHeader = u"winampDSPGetHeader2";
constexpr const BXChar* kVisualisationHeader = u"winampVisGetHeader";
constexpr const BXChar* kEffectMain = u"VSTPluginMain";
constexpr const BXChar* kEffectMainOld = u"main";
} // namespace PluginExports

// --- The product's own input source ----------------------------------------
// An object made by the plug-in; Release() destroys it inside the plug-in, so
// the plug-in's own heap frees it.
class IBXInputSource {
public:
    // Information items the installer reads.
    static constexpr int32_t kItemDescription = 2;
    static constexpr int32_t kItemFileTypes = 4; // "ext;ext;description;ext;description..." pairs
    static constexpr int32_t kItemInterfaceVersion = 24;
    static constexpr int32_t kSupportedInterfaceVersion = 4;

    virtual void Release() = 0;
    // The item's length in UTF-16 units without the terminator, -1 when the
    // source has no such item. Copies the text, terminated, when it fits in
    // bufferUnits (buffer may be null with 0 units to ask the length only).
    virtual int32_t GetInfoText(int32_t item, BXChar* buffer, int32_t bufferUnits) = 0;

protected:
    ~IBXInputSource() = default;
};
// services: the tools component's root (IBXToolsDLL*), null without one.
using BXGetInputSourceFunction = IBXInputSource*(BX_PLUGIN_CALL*)(void* services);

// --- Foreign player records --------------------------------------------------
// Only the leading fields the installer reads are declared; Pointer is the
// plug-in's pointer width (uint32_t in a 32-bit process, uint64_t in a 64-bit one).
template <typename Pointer> struct BXInputModuleHead {
    int32_t version;
    Pointer description; // char*, ANSI
    Pointer mainWindow;
    Pointer instance;
    Pointer fileExtensions; // char* pairs: extension list, type description, ..., then an empty string
};
template <typename Pointer> struct BXDspHeadLayout {
    int32_t version;
    Pointer description; // char*, ANSI
    Pointer getModule;
};
static_assert(offsetof(BXInputModuleHead<uint32_t>, description) == 4);
static_assert(offsetof(BXInputModuleHead<uint32_t>, fileExtensions) == 16);
static_assert(offsetof(BXInputModuleHead<uint64_t>, description) == 8);
static_assert(offsetof(BXInputModuleHead<uint64_t>, fileExtensions) == 32);
static_assert(offsetof(BXDspHeadLayout<uint32_t>, description) == 4);
static_assert(offsetof(BXDspHeadLayout<uint64_t>, description) == 8);
using BXInputModuleHeadNative = BXInputModuleHead<uintptr_t>;
using BXDspHeadNative = BXDspHeadLayout<uintptr_t>;
using BXInputModuleFunction = BXInputModuleHeadNative*(BX_PLUGIN_CALL*)();
using BXDspHeaderFunction = BXDspHeadNative*(BX_PLUGIN_CALL*)();

// --- Audio effects -----------------------------------------------------------
struct BXEffectRecord;
using BXEffectDispatcher = intptr_t(BX_PLUGIN_CALL*)(BXEffectRecord* effect, int32_t opcode, int32_t index,
                                                     intptr_t value, void* data, float option);
using BXEffectHostCallback = intptr_t(BX_PLUGIN_CALL*)(BXEffectRecord* effect, int32_t opcode, int32_t index,
                                                       intptr_t value, void* data, float option);
// The effect's record begins with its magic and its dispatcher.
struct BXEffectRecord {
    int32_t magic;
    BXEffectDispatcher dispatcher;
};
static_assert(offsetof(BXEffectRecord, dispatcher) == sizeof(void*));
using BXEffectMainFunction = BXEffectRecord*(BX_PLUGIN_CALL*)(BXEffectHostCallback host);
namespace EffectContract {
constexpr int32_t kMagic = 0x56737450;
constexpr int32_t kOpcodeOpen = 0;
constexpr int32_t kOpcodeClose = 1;
constexpr int32_t kOpcodeVersion = 58;
constexpr intptr_t kHighestVersion = 2400;
constexpr intptr_t kHostVersion = 2400; // what the host answers when asked its version (opcode 1)
} // namespace EffectContract

// --- Remote-control plug-ins -------------------------------------------------
namespace RemoteExports {
constexpr const BXChar* kOpen = u"gir_open";
constexpr const BXChar* kRequestedApi = u"gir_requested_api";
constexpr const BXChar* kDeviceNumber = u"gir_devicenum";
constexpr const BXChar* kConfig = u"gir_config";
constexpr const BXChar* kClose = u"gir_close";
constexpr const BXChar* kStart = u"gir_start";
constexpr const BXChar* kInfo = u"gir_info";
constexpr const BXChar* kStop = u"gir_stop";
constexpr const BXChar* kName = u"gir_name";
constexpr const BXChar* kDescription = u"gir_description";
constexpr const BXChar* kVersion = u"gir_version";
constexpr const BXChar* kCompare = u"gir_compare";
constexpr int32_t kSupportedApi = 1;
constexpr int32_t kTextBytes = 255;
} // namespace RemoteExports

using BXRemoteHostFunction = intptr_t(BX_PLUGIN_CALL*)();
// The host's function table: its own size first, then 27 entries. The 32-bit
// layout is 112 bytes; the 64-bit one pads the size field to 8 and is 224.
template <typename Pointer> struct BXRemoteHostTable {
    static constexpr int32_t kEntryCount = 27;
    static constexpr int32_t kStringCopy = 11; // int (char* target, const char* source), returns 1
    static constexpr int32_t kZeroValue = 17;  // double (), returns 0
    static constexpr int32_t kEvent = 24;      // void (const char* event)
    int32_t size;
    Pointer entries[kEntryCount];
};
static_assert(sizeof(BXRemoteHostTable<uint32_t>) == 112);
static_assert(offsetof(BXRemoteHostTable<uint32_t>, entries) + 4 * BXRemoteHostTable<uint32_t>::kStringCopy == 48);
static_assert(offsetof(BXRemoteHostTable<uint32_t>, entries) + 4 * BXRemoteHostTable<uint32_t>::kZeroValue == 72);
static_assert(offsetof(BXRemoteHostTable<uint32_t>, entries) + 4 * BXRemoteHostTable<uint32_t>::kEvent == 100);
static_assert(sizeof(BXRemoteHostTable<uint64_t>) == 224);
using BXRemoteHostTableNative = BXRemoteHostTable<uintptr_t>;
using BXRemoteStringCopy = int32_t(BX_PLUGIN_CALL*)(char* target, const char* source);
using BXRemoteZeroValue = double(BX_PLUGIN_CALL*)();
using BXRemoteEvent = void(BX_PLUGIN_CALL*)(const char* event);

using BXRemoteOpenFunction = int32_t(BX_PLUGIN_CALL*)(int32_t major, int32_t minor, int32_t micro,
                                                      BXRemoteHostTableNative* host);
using BXRemoteIntArgFunction = int32_t(BX_PLUGIN_CALL*)(int32_t value);
using BXRemoteVoidFunction = int32_t(BX_PLUGIN_CALL*)();
using BXRemoteTextFunction = void(BX_PLUGIN_CALL*)(char* buffer, int32_t size);

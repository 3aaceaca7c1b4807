// One registry-script line from outside text, with outside token values and the WOW64 flag. A value line
// never names an empty key, an empty key component or an empty value name (no write on a root or a parent),
// and a second pass is given only to lines that carry the AutoPlay token under WOW64.
// Input: byte 0 is the WOW64 flag and picks which token gets the second UTF-16 piece; the rest is UTF-16,
// the line and that token value separated by a 0 unit.
#include "CRegistryScriptLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const bool wow64 = (data[0] & 1) != 0;
    std::vector<BXChar> units((size - 1) / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = BXChar(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
    }
    size_t split = 0;
    while (split < units.size() && units[split] != 0) {
        ++split;
    }
    const BXString raw(units.data(), int32_t(split));
    const BXString value =
        split < units.size() ? BXString(units.data() + split + 1, int32_t(units.size() - split - 1)) : BXString();

    CRegistryScriptTokens tokens;
    tokens.installDir = u"C:\\P\\";
    tokens.productName = u"Cantora";
    tokens.progIdStem = u"Cantora.23";
    tokens.customArt = [](const BXString& name) { return name; };
    BXString* slots[] = {&tokens.installDir, &tokens.systemDir, &tokens.currentDir,   &tokens.productName,
                         &tokens.progIdStem, &tokens.exePath,   &tokens.launcherPath, &tokens.launcherName};
    *slots[(data[0] >> 1) % 8] = value;

    const CRegistryScriptLine line = CRegistryScriptLine::Parse(raw, tokens, wow64);
    if (line.kind == CRegistryScriptLineKind::Value) {
        if (line.keyPath.IsEmpty() || line.keyPath.GetAt(0) == u'\\' ||
            line.keyPath.GetAt(line.keyPath.GetLength() - 1) == u'\\' || line.keyPath.Find(u"\\\\") >= 0) {
            std::abort();
        }
        if (line.valueName.IsEmpty() && raw.View().find(u"|Default|") == std::u16string_view::npos) {
            std::abort();
        }
    }
    const bool autoplay = raw.View().find(u"[AUTOPLAYKEY]") != std::u16string_view::npos;
    if (line.kind == CRegistryScriptLineKind::Value && line.passes != ((wow64 && autoplay) ? 2 : 1)) {
        std::abort();
    }
    return 0;
}

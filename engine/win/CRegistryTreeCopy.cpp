#include "CRegistryTreeCopy.h"

#include "BXLog.h"
#include "BXWindows.h"
#include "CMigrationText.h"
#include "CToolsKey.h"

#include <cstring>

namespace {

bool IsLeftOut(const BXString& name, const BXStringArray* leftOut)
{
    if (leftOut == nullptr)
        return false;
    for (const BXString& item : *leftOut)
        if (item.CompareNoCase(name) == 0)
            return true;
    return false;
}

BXString DecodeString(const std::vector<uint8_t>& data)
{
    std::u16string text(data.size() / sizeof(char16_t), u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
    const size_t end = text.find(u'\0');
    if (end != std::u16string::npos)
        text.resize(end);
    return BXString(text.c_str(), int32_t(text.size()));
}

std::vector<uint8_t> EncodeString(const BXString& text)
{
    std::vector<uint8_t> data(size_t(text.GetLength() + 1) * sizeof(char16_t), 0);
    if (text.GetLength() > 0)
        std::memcpy(data.data(), text.GetString(), size_t(text.GetLength()) * sizeof(char16_t));
    return data;
}

} // namespace

bool CRegistryTreeCopy::Copy(int32_t sourceRoot, const BXString& sourcePath, int32_t targetRoot,
                             const BXString& targetPath, const BXStringArray* leftOut)
{
    CToolsKey source = CToolsKey::Open(sourceRoot, sourcePath.GetString(), false);
    if (!source.IsOpen()) {
        BXLog(BXLogId::TreeCopySourceMissing, source.Name());
        return false;
    }
    CToolsKey target = CToolsKey::Open(targetRoot, targetPath.GetString(), true);
    if (!target.IsOpen())
        return false;
    target.DeleteAllValues();
    target.DeleteAllSubKeys();
    CopyContents(source, target, sourceRoot, sourcePath, targetRoot, targetPath, leftOut);
    BXLog(BXLogId::TreeCopied, source.Name(), target.Name());
    return true;
}

void CRegistryTreeCopy::CopyContents(CToolsKey& source, CToolsKey& target, int32_t sourceRoot,
                                     const BXString& sourcePath, int32_t targetRoot, const BXString& targetPath,
                                     const BXStringArray* leftOut)
{
    for (const BXString& name : source.ValueNames()) {
        uint32_t type = 0;
        std::vector<uint8_t> data;
        if (!source.ReadValue(name.GetString(), type, data))
            continue;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            const BXString before = DecodeString(data);
            const BXString after = ApplyReplacements(before, m_replaceFrom, m_replaceTo);
            if (!(after == before))
                data = EncodeString(after);
        }
        target.WriteValue(name.GetString(), type, data);
    }
    for (const BXString& name : source.SubKeyNames()) {
        if (IsLeftOut(name, leftOut)) {
            BXLog(BXLogId::TreeCopyLeftOut, source.Name(), name);
            continue;
        }
        BXString childSource = sourcePath;
        childSource.AppendPath(name);
        BXString childTarget = targetPath;
        childTarget.AppendPath(name);
        CToolsKey from = CToolsKey::Open(sourceRoot, childSource.GetString(), false);
        CToolsKey to = CToolsKey::Open(targetRoot, childTarget.GetString(), true);
        if (from.IsOpen() && to.IsOpen())
            CopyContents(from, to, sourceRoot, childSource, targetRoot, childTarget, nullptr);
    }
}

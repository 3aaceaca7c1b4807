/*
 * Answers product settings from a loaded package description XML and opens the product's registry
 * keys. Load must succeed first. Until it does, KeyText and everything built on it (names, items,
 * features, integer keys) return the caller's default or an empty string. Names and items are
 * looked up through fixed element paths. The name with version (form 3) also names the product's
 * registry key under HKEY_CURRENT_USER and its application data folder. Registry access goes
 * through a heap-allocated key wrapper that callers free with Release, and ImportSettingsFolder
 * passes a settings folder to the importer below that same key path.
 */
#include "BXToolsSettings.h"

#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXToolsSettingsImport.h"
#include "BXWindows.h"

#include <cstring>
#include <vector>

namespace {

// Product name forms and items: the element under "/*/ProductInfo" that holds each.
const BXChar* NameElement(int32_t form)
{
    // Form 4 and any value outside 0 to 5 have no element, so ProductName answers an empty string
    // for them.
    switch (form) {
    case 0:
        return u"/*/ProductInfo/Names/Short";
    case 1:
        return u"/*/ProductInfo/Names/Display";
    case 2:
        return u"/*/ProductInfo/Names/Plain";
    case 3:
        return u"/*/ProductInfo/Names/WithVersion";
    case 5:
        return u"/*/ProductInfo/Names/DefaultPrograms";
    default:
        return nullptr;
    }
}

const BXChar* ItemElement(int32_t item)
{
    static constexpr const BXChar* kItems[] = {
        u"/*/ProductInfo/Version",          u"/*/ProductInfo/VersionLabel",    u"/*/ProductInfo/ProgramFile",
        u"/*/ProductInfo/Launcher",         u"/*/ProductInfo/StartMenuFolder", u"/*/ProductInfo/WebAddress",
        u"/*/ProductInfo/MimeTypes",        u"/*/ProductInfo/Protocols",       u"/*/ProductInfo/DownloadLocation",
        u"/*/ProductInfo/HandOffExtension",
    };
    // Negative items and items past the ten entries yield null and then an empty answer; index 3
    // is the Launcher element.
    return item >= 0 && item < int32_t(sizeof(kItems) / sizeof(kItems[0])) ? kItems[item] : nullptr;
}

void Set(BXDllString* out, const BXString& text)
{
    // A null output is allowed and ignored.
    if (out != nullptr)
        out->SetString(text.GetString(), text.GetLength());
}

bool ReadRawValue(const BXRegKey& key, const BXChar* name, uint32_t* type, void* data, uint32_t* size)
{
    DWORD valueType = 0;
    std::vector<uint8_t> bytes;
    // A null size is refused before reading, because both the fit check and the size report use
    // it; a value that cannot be read returns false with *size untouched.
    if (size == nullptr || !key.ReadValue(name, valueType, bytes))
        return false;
    if (type != nullptr)
        *type = valueType;
    // Null or too-small data still gets the type and the needed size but no bytes: for a 5-byte
    // value and *size 2 the call returns false with *size set to 5.
    const bool fits = data != nullptr && bytes.size() <= *size;
    *size = uint32_t(bytes.size());
    if (fits && !bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    return fits;
}

class BXToolsRegistryKey final : public IBXRegistryKey {
public:
    explicit BXToolsRegistryKey(BXRegKey&& key) : m_key(std::move(key)) {}
    void Release() override { delete this; }
    bool ReadString(const BXChar* name, BXDllString* value) override
    {
        BXString text;
        if (!m_key.ReadString(name, text))
            return false;
        Set(value, text);
        return true;
    }
    bool ReadInt(const BXChar* name, int32_t* value) override
    {
        DWORD number = 0;
        if (!m_key.ReadDword(name, number))
            return false;
        if (value != nullptr)
            *value = int32_t(number);
        return true;
    }
    bool WriteString(const BXChar* name, const BXChar* value) override
    {
        // Null text is written as an empty string.
        return m_key.WriteString(name, BXString(value != nullptr ? value : u""));
    }
    bool WriteInt(const BXChar* name, int32_t value) override { return m_key.WriteDword(name, DWORD(value)); }
    bool DeleteValue(const BXChar* name) override { return m_key.DeleteValue(name); }
    bool EnumValue(int32_t index, BXDllString* name) override
    {
        BXString text;
        // Negative indexes are refused before the cast to DWORD would wrap them into large
        // positive ones.
        if (index < 0 || !m_key.EnumValue(DWORD(index), text))
            return false;
        Set(name, text);
        return true;
    }
    bool EnumSubKey(int32_t index, BXDllString* name) override
    {
        BXString text;
        if (index < 0 || !m_key.EnumSubKey(DWORD(index), text))
            return false;
        Set(name, text);
        return true;
    }
    bool DeleteSubKey(const BXChar* name) override
    {
        // A null or empty name is refused, so RegDeleteTreeW is only reached with a named sub-key.
        return name != nullptr && name[0] != 0 && ::RegDeleteTreeW(m_key.Get(), BXWide(name)) == ERROR_SUCCESS;
    }
    bool ReadValue(const BXChar* name, uint32_t* type, void* data, uint32_t* size) override
    {
        return ReadRawValue(m_key, name, type, data, size);
    }
    bool WriteValue(const BXChar* name, uint32_t type, const void* data, uint32_t size) override
    {
        return m_key.WriteValue(name, DWORD(type), data, DWORD(size));
    }
    bool DeleteAllValues() override
    {
        bool ok = true;
        for (const BXString& name : m_key.ValueNames())
            ok = m_key.DeleteValue(name.GetString()) && ok;
        return ok;
    }
    bool DeleteAllSubKeys() override
    {
        bool ok = true;
        for (const BXString& name : m_key.SubKeyNames())
            ok = m_key.DeleteSubKeyTree(name.GetString()) && ok;
        return ok;
    }

private:
    ~BXToolsRegistryKey() = default;
    BXRegKey m_key;
};

IBXRegistryKey* OpenRegistryKey(HKEY root, const BXString& path, bool create)
{
    BXRegKey key;
    // Without create, read-write access is tried first and read-only second, so a key the user may
    // not write can still be opened for reading.
    const bool ok =
        create ? key.Create(root, path.GetString(), KEY_READ | KEY_WRITE)
               : key.Open(root, path.GetString(), KEY_READ | KEY_WRITE) || key.Open(root, path.GetString(), KEY_READ);
    return ok ? new BXToolsRegistryKey(std::move(key)) : nullptr;
}

} // namespace

BXString BXToolsSettings::FindInstallXml(const BXString& programFolder)
{
    BXString beside = programFolder;
    beside.AppendPath(u"Install.xml");
    // The path one folder up is returned without checking that it exists; a missing file shows up
    // only when Load fails.
    if (::GetFileAttributesW(beside.W()) != INVALID_FILE_ATTRIBUTES)
        return beside;
    BXString parent = programFolder;
    parent.AppendPath(u"..\\Install.xml");
    return parent;
}

bool BXToolsSettings::Load(const BXString& installXmlPath)
{
    // The root element must be named BXIC in any case. A failed load clears m_loaded even after an
    // earlier success, so answers go back to defaults.
    m_loaded = m_document.LoadFile(installXmlPath) && m_document.GetRootNode() != 0 &&
               m_document.GetNodeName(m_document.GetRootNode()).CompareNoCase(u"BXIC") == 0;
    if (m_loaded)
        BXLogTo(m_log, BXLogId::DescriptionLoaded, installXmlPath);
    else
        BXLogTo(m_log, BXLogId::DescriptionUnusable, installXmlPath, m_document.GetErrorText());
    return m_loaded;
}

BXString BXToolsSettings::KeyText(const BXChar* key, const BXChar* defaultValue)
{
    BXString value;
    if (m_loaded && key != nullptr)
        value = m_document.GetTextAt(BXString(key));
    // An element that exists but holds empty text is treated like a missing one and takes the
    // default.
    if (value.IsEmpty())
        value = BXString(defaultValue != nullptr ? defaultValue : u"");
    return value;
}

BXString BXToolsSettings::ProductName(int32_t form)
{
    const BXChar* element = NameElement(form);
    return element != nullptr ? KeyText(element, u"") : BXString();
}

void BXToolsSettings::GetKeyText(const BXChar* key, const BXChar* defaultValue, BXDllString* value)
{
    Set(value, KeyText(key, defaultValue));
}

int32_t BXToolsSettings::GetKeyInt(const BXChar* key, int32_t defaultValue)
{
    const BXString text = KeyText(key, u"");
    // Empty text gives the default; any other text goes through ToInt.
    return text.IsEmpty() ? defaultValue : text.ToInt();
}

void BXToolsSettings::GetProductName(int32_t form, BXDllString* name)
{
    Set(name, ProductName(form));
}

void BXToolsSettings::GetProductItem(int32_t item, BXDllString* value)
{
    const BXChar* element = ItemElement(item);
    Set(value, element != nullptr ? KeyText(element, u"") : BXString());
}

bool BXToolsSettings::IsFeatureOn(int32_t feature)
{
    // "/*/ProductInfo/Features": the numbers of the features that are on, separated by ";".
    const BXString list = BXString(u";") + KeyText(u"/*/ProductInfo/Features", u"") + u";";
    // Both the list and the needle are wrapped in ";" so only whole numbers match: ";176; 12;"
    // becomes ";176;12;" once spaces are removed, which contains ";12;" but not ";17;" or ";1;".
    BXString needle = BXString(u";") + BXString::FromInt(feature) + u";";
    BXString compact = list;
    compact.Remove(u' ');
    return compact.Find(needle.GetString()) >= 0;
}

void BXToolsSettings::GetApplicationDataFolder(BXDllString* folder)
{
    BXString path = GetProcessPaths().GetApplicationDataPath();
    // With no application data path, the empty string is passed on rather than a relative folder
    // being built.
    if (path.IsEmpty())
        return Set(folder, path);
    path.AppendPath(u"Brenix");
    // A fixed vendor folder, then the name with version, then a trailing backslash.
    path.AppendPath(ProductName(3).GetString());
    path.Append(u'\\');
    Set(folder, path);
}

void* BXToolsSettings::GetProductWindow()
{
    // The first top-level window of class kProductWindowClass stands for the running product; its
    // title is not checked.
    return ::FindWindowW(BXWide(kProductWindowClass), nullptr);
}

bool BXToolsSettings::IsProductRunning()
{
    return GetProductWindow() != nullptr;
}

bool BXToolsSettings::RequestProductClose()
{
    HWND window = static_cast<HWND>(GetProductWindow());
    // WM_CLOSE is posted, not sent, so true means the request was queued, not that the product has
    // closed.
    return window != nullptr && ::PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
}

IBXRegistryKey* BXToolsSettings::OpenProductKey(const BXChar* subKey, bool create)
{
    BXString path(u"Software\\Brenix");
    path.AppendPath(ProductName(3).GetString());
    if (subKey != nullptr && subKey[0] != 0)
        path.AppendPath(subKey);
    path.TrimTrailingBackslashes();
    return OpenRegistryKey(HKEY_CURRENT_USER, path, create);
}

IBXRegistryKey* BXToolsSettings::OpenKey(int32_t root, const BXChar* path, bool create)
{
    // Any root code other than kClassesRoot or kLocalMachine, including unknown ones, opens under
    // HKEY_CURRENT_USER.
    HKEY handle = root == kClassesRoot    ? HKEY_CLASSES_ROOT
                  : root == kLocalMachine ? HKEY_LOCAL_MACHINE
                                          : HKEY_CURRENT_USER;
    return OpenRegistryKey(handle, BXString(path != nullptr ? path : u""), create);
}

bool BXToolsSettings::ImportSettingsFolder(const BXChar* folder)
{
    BXString path(u"Software\\Brenix");
    path.AppendPath(ProductName(3).GetString());
    path.TrimTrailingBackslashes();
    // Only a positive count is success: a missing file (-1) and a file that wrote nothing (0) both
    // answer false.
    return BXToolsSettingsImport::ImportFolder(BXString(folder != nullptr ? folder : u""), HKEY_CURRENT_USER, path,
                                               m_log) > 0;
}

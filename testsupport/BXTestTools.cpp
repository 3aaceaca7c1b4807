/*
 * Implements the configurable tools double. Settings and product information come from public
 * tables on the object, file and window questions go to the real file system and message queue,
 * and archive calls either answer from flags or pass to a target service. Log lines, message
 * boxes, scripted answers, archive calls and imported folders sit behind one mutex, and readers
 * such as Lines, Boxes and Expansions return copies taken under it. The product key "Properties"
 * is served by a nested key object that reads and writes the shared m_properties table under the
 * same lock.
 */
#include "BXTestTools.h"

#include "BXWindows.h"

#include <cstring>

// The "Properties" key of the product: reads and writes go to the double's
// table. Each open hands out its own object, which Release deletes.
class BXTestTools::PropertiesKey final : public IBXRegistryKey {
public:
    // Holds a reference to the tools object, so the key must be released before the tools object
    // that opened it is destroyed.
    explicit PropertiesKey(BXTestTools& tools) : m_tools(tools) {}
    // The destructor is private, so keys can only be destroyed here; each key from OpenProductKey
    // is owned by its caller until Release.
    void Release() override { delete this; }
    bool ReadString(const BXChar* name, BXDllString* value) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        auto found = m_tools.m_properties.find(name);
        if (found == m_tools.m_properties.end())
            return false;
        value->SetString(found->second.c_str(), -1);
        return true;
    }
    bool ReadInt(const BXChar* name, int32_t* value) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        auto found = m_tools.m_properties.find(name);
        if (found == m_tools.m_properties.end())
            return false;
        *value = BXString(found->second.c_str()).ToInt();
        return true;
    }
    bool WriteString(const BXChar* name, const BXChar* value) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        m_tools.m_properties[name] = value;
        return true;
    }
    bool WriteInt(const BXChar* name, int32_t value) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        const std::string text = std::to_string(value);
        // The decimal digits are ASCII, so widening each char gives the same text: -5 is stored as
        // u"-5".
        m_tools.m_properties[name] = std::u16string(text.begin(), text.end());
        return true;
    }
    bool DeleteValue(const BXChar* name) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        // Returns false when the name was absent, so a second delete of the same name fails.
        return m_tools.m_properties.erase(name) > 0;
    }
    bool EnumValue(int32_t index, BXDllString* name) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        // The index follows the map's sorted name order and shifts when values are added or
        // removed; negative or out-of-range indexes end the enumeration with false.
        if (index < 0 || size_t(index) >= m_tools.m_properties.size())
            return false;
        auto it = m_tools.m_properties.begin();
        std::advance(it, index);
        name->SetString(it->first.c_str(), -1);
        return true;
    }
    bool EnumSubKey(int32_t, BXDllString*) override { return false; }
    bool DeleteSubKey(const BXChar*) override { return false; }
    // The table holds text: strings come back as REG_SZ; numbers are written as their text.
    bool ReadValue(const BXChar* name, uint32_t* type, void* data, uint32_t* size) override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        auto found = m_tools.m_properties.find(name);
        // Without a size pointer there is nowhere to report the needed length, so the call fails
        // before touching type or data.
        if (found == m_tools.m_properties.end() || size == nullptr)
            return false;
        const uint32_t bytes = uint32_t((found->second.size() + 1) * sizeof(char16_t));
        if (type != nullptr)
            *type = REG_SZ;
        const bool fits = data != nullptr && bytes <= *size;
        *size = bytes;
        if (fits)
            std::memcpy(data, found->second.c_str(), bytes);
        return fits;
    }
    bool WriteValue(const BXChar* name, uint32_t type, const void* data, uint32_t size) override
    {
        // Only a four-byte DWORD is taken as a number and stored as its decimal text through
        // WriteInt, which takes the lock itself.
        if (type == REG_DWORD && size == sizeof(DWORD)) {
            DWORD number = 0;
            std::memcpy(&number, data, sizeof(number));
            return WriteInt(name, int32_t(number));
        }
        // Expandable strings are stored as plain text; any other type, such as binary, is refused
        // and leaves the table unchanged.
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            return false;
        std::u16string text(static_cast<const char16_t*>(data), size / sizeof(char16_t));
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        m_tools.m_properties[name] = text;
        return true;
    }
    bool DeleteAllValues() override
    {
        std::lock_guard<std::mutex> guard(m_tools.m_lock);
        m_tools.m_properties.clear();
        return true;
    }
    bool DeleteAllSubKeys() override { return true; }

private:
    ~PropertiesKey() = default;
    BXTestTools& m_tools;
};

BXTestTools::BXTestTools()
{
    BXSetTools(this);
}

BXTestTools::~BXTestTools()
{
    BXSetTools(nullptr);
}

void BXTestTools::SetAnswers(std::vector<int32_t> answers)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Replaces any answers not yet used rather than appending to them.
    m_answers = std::move(answers);
}

std::vector<BXTestTools::Box> BXTestTools::Boxes()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_boxes;
}

std::vector<BXTestTools::Line> BXTestTools::Lines()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

bool BXTestTools::Has(int32_t id)
{
    // Lines() copies under the lock, so the search runs on a snapshot without holding it.
    for (const Line& line : Lines())
        if (line.id == id)
            return true;
    return false;
}

std::vector<std::u16string> BXTestTools::TextsOf(const std::u16string& source)
{
    std::vector<std::u16string> texts;
    for (const Line& line : Lines())
        if (line.source == source)
            texts.push_back(line.text);
    return texts;
}

size_t BXTestTools::FlushedLines()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_flushedLines;
}

void BXTestTools::GetKeyText(const BXChar* key, const BXChar* defaultValue, BXDllString* value)
{
    auto found = m_keys.find(key);
    value->SetString(found != m_keys.end() ? found->second.c_str() : defaultValue, -1);
}

int32_t BXTestTools::GetKeyInt(const BXChar* key, int32_t defaultValue)
{
    auto found = m_keys.find(key);
    return found != m_keys.end() ? BXString(found->second.c_str()).ToInt() : defaultValue;
}

void BXTestTools::GetProductName(int32_t form, BXDllString* name)
{
    auto found = m_names.find(form);
    name->SetString(found != m_names.end() ? found->second.c_str() : u"", -1);
}

void BXTestTools::GetProductItem(int32_t item, BXDllString* value)
{
    auto found = m_items.find(item);
    value->SetString(found != m_items.end() ? found->second.c_str() : u"", -1);
}

bool BXTestTools::IsFeatureOn(int32_t feature)
{
    return m_features.count(feature) != 0;
}

void BXTestTools::GetApplicationDataFolder(BXDllString* folder)
{
    folder->SetString(m_applicationDataFolder.c_str(), -1);
}

bool BXTestTools::IsProductRunning()
{
    // Follows the real window list: the product counts as running only while a top-level window of
    // the configured class exists.
    return GetProductWindow() != nullptr;
}

void* BXTestTools::GetProductWindow()
{
    // An empty class name means there is no product window, and FindWindowW is not called.
    if (m_productWindowClass.empty())
        return nullptr;
    return ::FindWindowW(BXWide(m_productWindowClass.c_str()), nullptr);
}

IBXRegistryKey* BXTestTools::OpenProductKey(const BXChar* subKey, bool)
{
    // Only the exact name Properties opens a key, whatever the create flag; the caller owns the
    // new key and must Release it.
    return std::u16string(subKey) == u"Properties" ? new PropertiesKey(*this) : nullptr;
}

bool BXTestTools::ImportSettingsFolder(const BXChar* folder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The folder is recorded before the scripted result is returned, so failed imports are listed
    // too.
    m_importedSettingsFolders.emplace_back(folder);
    return m_importSettingsResult;
}

std::vector<std::u16string> BXTestTools::ImportedSettingsFolders()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_importedSettingsFolders;
}

void BXTestTools::GetLanguageName(BXDllString* name)
{
    name->SetString(m_languageName.c_str(), int32_t(m_languageName.size()));
}

int32_t BXTestTools::ShowMessageBox(const BXMessageBoxInfo* info)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_boxes.push_back({info->title, info->text, info->buttons});
    if (m_answers.empty())
        return info->defaultAnswer;
    const int32_t answer = m_answers.front();
    // Answers are consumed front first: with {7, 2}, the first box gets 7, the second 2, and every
    // later box its own defaultAnswer.
    m_answers.erase(m_answers.begin());
    return answer;
}

bool BXTestTools::FolderExists(const BXChar* path)
{
    const DWORD attributes = ::GetFileAttributesW(BXWide(path));
    // A missing path gives INVALID_FILE_ATTRIBUTES, so it counts as neither a file nor a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool BXTestTools::FileExists(const BXChar* path)
{
    const DWORD attributes = ::GetFileAttributesW(BXWide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void BXTestTools::Write(int32_t level, const BXChar* source, const BXChar* text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.push_back({level, source, text});
}

void BXTestTools::WriteMessage(int32_t level, const BXChar* source, int32_t id, const BXChar* text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.push_back({level, source, text, id});
}

void BXTestTools::Flush()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only the count is stored and the lines are kept, so FlushedLines tells how many lines
    // preceded the last Flush.
    m_flushedLines = m_lines.size();
}

bool BXTestTools::PumpMessages()
{
    // Counted before the queue is read, so every call counts even when no message was waiting.
    ++m_pumpCount;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT returns false at once and leaves any later messages queued; otherwise the loop
        // empties the queue without blocking and returns true.
        if (message.message == WM_QUIT)
            return false;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

std::vector<BXTestTools::Expansion> BXTestTools::Expansions()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_expansions;
}

bool BXTestTools::ExpandZip(const BXChar* archive, const BXChar* folder, bool keepFolders, BXDllString* error)
{
    {
        // The record is made in its own scope so the non-recursive mutex is released before the
        // target is called; a target that read Expansions would otherwise deadlock.
        std::lock_guard<std::mutex> guard(m_lock);
        m_expansions.push_back({true, archive, folder, keepFolders});
    }
    if (m_archiveTarget != nullptr)
        return m_archiveTarget->ExpandZip(archive, folder, keepFolders, error);
    if (!m_archiveResult && error != nullptr)
        error->SetString(m_archiveError.c_str(), -1);
    return m_archiveResult;
}

bool BXTestTools::ExpandGzip(const BXChar* source, const BXChar* target, BXDllString* error)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_expansions.push_back({false, source, target, false});
    }
    if (m_archiveTarget != nullptr)
        return m_archiveTarget->ExpandGzip(source, target, error);
    if (!m_archiveResult && error != nullptr)
        error->SetString(m_archiveError.c_str(), -1);
    return m_archiveResult;
}

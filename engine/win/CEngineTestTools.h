// Test double of the tools component for the engine tests: product names,
// items, keys and features from tables; registry keys opened on the real
// (test-redirected) registry; message boxes answered from a list whose end
// gives the box's default answer; file tests from the file system; log lines
// recorded with their table number. Installed process-wide while alive.
#pragma once

#include "BXFileChecks.h"
#include "BXLog.h"
#include "BXNullTools.h"
#include "BXRegKey.h"
#include "BXWindows.h"

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Serves every tools interface itself; each Get accessor below returns this object.
class CEngineTestTools final : public BXNullTools,
                               public IBXSettings,
                               public IBXDialogs,
                               public IBXLog,
                               public IBXFileSystemTools,
                               public IBXLanguage {
public:
    // One recorded message box; buttons holds the button set exactly as passed by the caller.
    struct Box {
        std::u16string title;
        std::u16string text;
        int32_t buttons;
    };

    CEngineTestTools()
    {
        // names[3] also names the registry key under which OpenProductKey opens product keys.
        names = {{0, u"Cantora"}, {1, u"Cantora 23 Media Player"}, {2, u"Cantora"}, {3, u"Cantora 23"}};
        items = {{kVersionText, u"23.0.1"},
                 {kProgramFile, u"Cantora.exe"},
                 {kLauncherName, u"Coravel Launcher"},
                 {kWebAddress, u"https://www.brenix.example/"}};
        // The destructor clears the global pointer whichever object was installed, so only one
        // instance should be alive at a time.
        BXSetTools(this);
    }
    ~CEngineTestTools() { BXSetTools(nullptr); }

    std::map<int32_t, std::u16string> names;
    std::map<int32_t, std::u16string> items;
    // Looked up by the full key text; a key that is missing yields the caller's default.
    std::map<std::u16string, std::u16string> keys;
    std::set<int32_t> features;
    // kDefaultAnswer in the list stands for the box's default answer.
    static constexpr int32_t kDefaultAnswer = -1;
    // Answers are taken from the front, one per box. Once the queue is empty, every box gets its
    // default answer.
    std::deque<int32_t> answers;
    // onBox runs after the box is recorded and before the answer is taken, so it can change state
    // that the caller's next attempt sees.
    std::function<void()> onBox; // runs while a box is shown
    std::vector<Box> boxes;
    std::u16string dateTimeText = u"2026-12-12 15:00:00";
    std::u16string applicationDataFolder; // the product's, with a trailing backslash

    std::vector<int32_t> LogIds()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ids;
    }
    // m_ids and m_texts grow together under m_lock, so index i of each describes the same line.
    std::vector<std::u16string> LogTexts(int32_t id)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::u16string> texts;
        for (size_t i = 0; i < m_ids.size(); ++i)
            if (m_ids[i] == id)
                texts.push_back(m_texts[i]);
        return texts;
    }
    bool Logged(int32_t id) { return !LogTexts(id).empty(); }

    IBXSettings* GetSettings() override { return this; }
    IBXDialogs* GetDialogs() override { return this; }
    IBXLog* GetLog() override { return this; }
    IBXFileSystemTools* GetFileSystem() override { return this; }
    IBXLanguage* GetLanguage() override { return this; }

    // IBXSettings
    void GetKeyText(const BXChar* key, const BXChar* defaultValue, BXDllString* value) override
    {
        const auto found = keys.find(key);
        const std::u16string text = found != keys.end() ? found->second : std::u16string(defaultValue);
        value->SetString(text.c_str(), int32_t(text.size()));
    }
    int32_t GetKeyInt(const BXChar* key, int32_t defaultValue) override
    {
        const auto found = keys.find(key);
        return found != keys.end() ? BXString(found->second.c_str()).ToInt() : defaultValue;
    }
    // A form or item missing from its table leaves the output string as the caller passed it.
    void GetProductName(int32_t form, BXDllString* name) override { Answer(names, form, name); }
    void GetProductItem(int32_t item, BXDllString* value) override { Answer(items, item, value); }
    bool IsFeatureOn(int32_t feature) override { return features.count(feature) != 0; }
    void GetApplicationDataFolder(BXDllString* folder) override
    {
        folder->SetString(applicationDataFolder.c_str(), int32_t(applicationDataFolder.size()));
    }
    bool IsProductRunning() override { return false; }
    void* GetProductWindow() override { return nullptr; }
    bool RequestProductClose() override { return false; }
    // Opens a fixed vendor prefix plus names[3] under HKEY_CURRENT_USER, with subKey appended. A
    // null or empty subKey opens the product key itself, and create decides whether a missing key
    // is made.
    IBXRegistryKey* OpenProductKey(const BXChar* subKey, bool create) override
    {
        BXString path(u"Software\\Brenix\\");
        path.Append(names[3].c_str());
        if (subKey != nullptr && subKey[0] != 0)
            path.AppendPath(subKey);
        return OpenRegistry(HKEY_CURRENT_USER, path, create);
    }
    IBXRegistryKey* OpenKey(int32_t root, const BXChar* path, bool create) override
    {
        // Any root code other than kClassesRoot and kLocalMachine maps to HKEY_CURRENT_USER.
        const HKEY handle = root == kClassesRoot    ? HKEY_CLASSES_ROOT
                            : root == kLocalMachine ? HKEY_LOCAL_MACHINE
                                                    : HKEY_CURRENT_USER;
        return OpenRegistry(handle, BXString(path), create);
    }
    // Records the folder; the format of its contents is the real component's.
    bool ImportSettingsFolder(const BXChar* folder) override
    {
        importedSettingsFolders.emplace_back(folder);
        return onImportSettingsFolder ? onImportSettingsFolder(folder) : true;
    }
    std::vector<std::u16string> importedSettingsFolders;
    std::function<bool(const BXChar*)> onImportSettingsFolder; // the real import, where a driver has one

    // IBXDialogs
    int32_t ShowMessageBox(const BXMessageBoxInfo* info) override
    {
        // Each box is recorded before onBox runs and before an answer is chosen, so boxes counts
        // every box shown.
        boxes.push_back({info->title, info->text, info->buttons});
        if (onBox)
            onBox();
        if (answers.empty())
            return info->defaultAnswer;
        const int32_t answer = answers.front();
        answers.pop_front();
        // A kDefaultAnswer entry in the queue also yields the box's own default.
        return answer == kDefaultAnswer ? info->defaultAnswer : answer;
    }
    bool PickFolder(void*, const BXChar*, const BXChar*, BXDllString*) override { return false; }

    // IBXLog
    void Write(int32_t, const BXChar*, const BXChar* text) override { Record(0, text); }
    void GetLogPath(BXDllString*) override {}
    void WriteMessage(int32_t, const BXChar*, int32_t id, const BXChar* text) override { Record(id, text); }
    void Flush() override {}

    // IBXFileSystemTools
    bool FolderExists(const BXChar* path) override
    {
        // A path whose attributes cannot be read counts as missing for both FolderExists and
        // FileExists; the directory bit then picks one or the other.
        const DWORD attributes = ::GetFileAttributesW(ToApiPath(BXString(path)).W());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    bool FileExists(const BXChar* path) override
    {
        const DWORD attributes = ::GetFileAttributesW(ToApiPath(BXString(path)).W());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    bool CanCreateFolder(const BXChar*) override { return true; }

    // IBXLanguage
    void Translate(BXDllString*) override {}
    void ShowLanguageSelection(void*) override {}
    void GetLanguageName(BXDllString*) override {}
    void GetDateTimeText(BXDllString* text) override
    {
        text->SetString(dateTimeText.c_str(), int32_t(dateTimeText.size()));
    }

private:
    // The caller owns the key through Release. The destructor is private, so Release is the only
    // way to delete it.
    class Key final : public IBXRegistryKey {
    public:
        explicit Key(BXRegKey key) : m_key(std::move(key)) {}
        void Release() override { delete this; }
        bool ReadString(const BXChar* name, BXDllString* value) override
        {
            BXString text;
            if (!m_key.ReadString(name, text))
                return false;
            value->SetString(text.GetString(), text.GetLength());
            return true;
        }
        bool ReadInt(const BXChar* name, int32_t* value) override
        {
            DWORD data = 0;
            if (!m_key.ReadDword(name, data))
                return false;
            *value = int32_t(data);
            return true;
        }
        bool WriteString(const BXChar* name, const BXChar* value) override { return m_key.WriteString(name, value); }
        bool WriteInt(const BXChar* name, int32_t value) override { return m_key.WriteDword(name, DWORD(value)); }
        bool DeleteValue(const BXChar* name) override { return m_key.DeleteValue(name); }
        bool EnumValue(int32_t index, BXDllString* name) override { return Enum(false, index, name); }
        bool EnumSubKey(int32_t index, BXDllString* name) override { return Enum(true, index, name); }
        bool DeleteSubKey(const BXChar* name) override
        {
            return ::RegDeleteTreeW(m_key.Get(), BXWide(name)) == ERROR_SUCCESS;
        }
        bool ReadValue(const BXChar* name, uint32_t* type, void* data, uint32_t* size) override
        {
            DWORD valueType = 0;
            std::vector<uint8_t> bytes;
            // Without size there is nowhere to report the needed length, so the read fails.
            if (size == nullptr || !m_key.ReadValue(name, valueType, bytes))
                return false;
            if (type != nullptr)
                *type = valueType;
            // *size always receives the value's length. Data is copied and true returned only when
            // a buffer is given and large enough: a 12-byte value with *size 8 gives *size 12 and
            // false.
            const bool fits = data != nullptr && bytes.size() <= *size;
            *size = uint32_t(bytes.size());
            if (fits && !bytes.empty())
                std::memcpy(data, bytes.data(), bytes.size());
            return fits;
        }
        bool WriteValue(const BXChar* name, uint32_t type, const void* data, uint32_t size) override
        {
            return m_key.WriteValue(name, DWORD(type), data, DWORD(size));
        }
        bool DeleteAllValues() override
        {
            bool ok = true;
            for (const BXString& value : m_key.ValueNames())
                ok = m_key.DeleteValue(value.GetString()) && ok;
            return ok;
        }
        bool DeleteAllSubKeys() override
        {
            bool ok = true;
            for (const BXString& sub : m_key.SubKeyNames())
                ok = m_key.DeleteSubKeyTree(sub.GetString()) && ok;
            return ok;
        }

    private:
        bool Enum(bool subKey, int32_t index, BXDllString* name)
        {
            BXString text;
            if (!(subKey ? m_key.EnumSubKey(DWORD(index), text) : m_key.EnumValue(DWORD(index), text)))
                return false;
            name->SetString(text.GetString(), text.GetLength());
            return true;
        }
        ~Key() = default;
        BXRegKey m_key;
    };

    // create picks Create; otherwise Open with read and write access. Failure returns null, and
    // success hands ownership of a new Key to the caller.
    static IBXRegistryKey* OpenRegistry(HKEY root, const BXString& path, bool create)
    {
        BXRegKey key;
        const bool ok =
            create ? key.Create(root, path.GetString()) : key.Open(root, path.GetString(), KEY_READ | KEY_WRITE);
        return ok ? new Key(std::move(key)) : nullptr;
    }
    template <typename Map> static void Answer(const Map& map, int32_t index, BXDllString* out)
    {
        const auto found = map.find(index);
        if (found != map.end())
            out->SetString(found->second.c_str(), int32_t(found->second.size()));
    }
    void Record(int32_t id, const BXChar* text)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_ids.push_back(id);
        m_texts.emplace_back(text);
    }

    std::mutex m_lock;
    std::vector<int32_t> m_ids;
    std::vector<std::u16string> m_texts;
};

// Test double of the tools component for the package tests: product names and
// features from tables, settings keys opened on the real (test-redirected)
// registry under HKCU, message boxes answered from a list (then their default
// answer), file tests from the file system, log lines recorded with their
// table number. Installed process-wide while alive.
#pragma once

#include "BXLog.h"
#include "BXNullTools.h"
#include "BXRegKey.h"
#include "BXWindows.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// One object serves as every service the tests need: each Get accessor answers this object, except
// GetArchives, which answers whatever archive service a test has set.
class CPackagesTestTools : public BXNullTools,
                           public IBXSettings,
                           public IBXDialogs,
                           public IBXLog,
                           public IBXFileSystemTools {
public:
    struct Box {
        std::u16string title;
        std::u16string text;
        int32_t buttons;
    };

    // Product-name forms 0 to 3, where form 3 gives the key name used by ProductKeyPath and
    // CPackageSettingsKey::FullPath. BXSetTools makes every BXGetTools caller in the process reach
    // this object; a second instance would replace it, and destroying either one leaves no tools
    // at all.
    CPackagesTestTools()
    {
        names = {{0, u"Cantora"}, {1, u"Cantora 23 Media Suite"}, {2, u"Cantora"}, {3, u"Cantora 23"}};
        BXSetTools(this);
    }
    virtual ~CPackagesTestTools() { BXSetTools(nullptr); }

    std::map<int32_t, std::u16string> names;
    std::set<int32_t> features;
    // Answers for the boxes to come, used first to last; once the list is empty, each box gets its
    // default answer.
    std::deque<int32_t> answers;
    // Every box shown, in order; tests clear it between cases.
    std::vector<Box> boxes;
    IBXArchives* archives = nullptr; // the archive service the package tests expand with

    // Copied under the lock so the caller can iterate over it without holding the lock.
    std::vector<int32_t> LogIds()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ids;
    }
    // True when any log call so far carried id; lines written through Write count as id 0.
    bool Logged(BXLogId id)
    {
        for (int32_t logged : LogIds())
            if (logged == int32_t(id))
                return true;
        return false;
    }
    // The product key path below HKCU.
    std::wstring ProductKeyPath(const std::wstring& subKey = L"") const
    {
        // Must name the same key OpenProductKey opens, or the tests would read a different tree
        // than the one the installers write.
        std::wstring path = L"Software\\Brenix\\Cantora 23";
        return subKey.empty() ? path : path + L"\\" + subKey;
    }

    IBXSettings* GetSettings() override { return this; }
    IBXDialogs* GetDialogs() override { return this; }
    IBXLog* GetLog() override { return this; }
    IBXFileSystemTools* GetFileSystem() override { return this; }
    IBXArchives* GetArchives() override { return archives; }

    // IBXSettings
    void GetKeyText(const BXChar*, const BXChar* defaultValue, BXDllString* value) override
    {
        // Every setting reads as its default value.
        value->SetString(defaultValue, -1);
    }
    int32_t GetKeyInt(const BXChar*, int32_t defaultValue) override { return defaultValue; }
    void GetProductName(int32_t form, BXDllString* name) override
    {
        // An unknown form leaves name unchanged, which in FullPath means an empty product name.
        const auto found = names.find(form);
        if (found != names.end())
            name->SetString(found->second.c_str(), int32_t(found->second.size()));
    }
    void GetProductItem(int32_t, BXDllString*) override {}
    bool IsFeatureOn(int32_t feature) override { return features.count(feature) != 0; }
    void GetApplicationDataFolder(BXDllString*) override {}
    bool IsProductRunning() override { return false; }
    void* GetProductWindow() override { return nullptr; }
    bool RequestProductClose() override { return false; }
    bool ImportSettingsFolder(const BXChar*) override { return false; }
    // An empty or null sub-key opens the product key itself. The result is a new Key that the
    // caller releases, or null when the key cannot be opened or created.
    IBXRegistryKey* OpenProductKey(const BXChar* subKey, bool create) override
    {
        BXString path(u"Software\\Brenix\\Cantora 23");
        if (subKey != nullptr && subKey[0] != 0)
            path.AppendPath(subKey);
        return OpenRegistry(HKEY_CURRENT_USER, path, create);
    }
    IBXRegistryKey* OpenKey(int32_t root, const BXChar* path, bool create) override
    {
        // Any root other than the classes-root and local-machine constants falls back to HKCU.
        const HKEY handle = root == kClassesRoot    ? HKEY_CLASSES_ROOT
                            : root == kLocalMachine ? HKEY_LOCAL_MACHINE
                                                    : HKEY_CURRENT_USER;
        return OpenRegistry(handle, BXString(path), create);
    }

    // IBXDialogs
    int32_t ShowMessageBox(const BXMessageBoxInfo* info) override
    {
        // The box is recorded before it is answered, whichever way it is answered.
        boxes.push_back({info->title, info->text, info->buttons});
        if (answers.empty())
            return info->defaultAnswer;
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool PickFolder(void*, const BXChar*, const BXChar*, BXDllString*) override { return false; }

    // IBXLog
    void Write(int32_t, const BXChar*, const BXChar*) override { Record(0); }
    void GetLogPath(BXDllString*) override {}
    void WriteMessage(int32_t, const BXChar*, int32_t id, const BXChar*) override { Record(id); }
    void Flush() override {}

    // IBXFileSystemTools
    bool FolderExists(const BXChar* path) override
    {
        const DWORD attributes = ::GetFileAttributesW(BXWide(path));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    bool FileExists(const BXChar* path) override
    {
        const DWORD attributes = ::GetFileAttributesW(BXWide(path));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    bool CanCreateFolder(const BXChar*) override { return true; }

private:
    // Adapts a BXRegKey to the registry-key interface that CPackageSettingsKey holds.
    class Key final : public IBXRegistryKey {
    public:
        explicit Key(BXRegKey key) : m_key(std::move(key)) {}
        // The destructor is private, so only Release can delete a Key.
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
            // The DWORD is converted to int32_t, so stored values above INT32_MAX read as
            // negative.
            DWORD data = 0;
            if (!m_key.ReadDword(name, data))
                return false;
            *value = int32_t(data);
            return true;
        }
        bool WriteString(const BXChar* name, const BXChar* value) override { return m_key.WriteString(name, value); }
        bool WriteInt(const BXChar* name, int32_t value) override { return m_key.WriteDword(name, DWORD(value)); }
        bool DeleteValue(const BXChar* name) override { return m_key.DeleteValue(name); }
        bool EnumValue(int32_t index, BXDllString* name) override
        {
            BXString text;
            if (!m_key.EnumValue(DWORD(index), text))
                return false;
            name->SetString(text.GetString(), text.GetLength());
            return true;
        }
        bool EnumSubKey(int32_t index, BXDllString* name) override
        {
            BXString text;
            if (!m_key.EnumSubKey(DWORD(index), text))
                return false;
            name->SetString(text.GetString(), text.GetLength());
            return true;
        }
        bool DeleteSubKey(const BXChar* name) override { return m_key.DeleteSubKeyTree(name); }
        // size is required and works both ways: on entry it is the buffer's capacity, on return
        // the value's real size. A null data or a buffer too small answers false but still reports
        // the size, so a caller can ask for the size first and read second.
        bool ReadValue(const BXChar* name, uint32_t* type, void* data, uint32_t* size) override
        {
            DWORD valueType = 0;
            std::vector<uint8_t> bytes;
            if (size == nullptr || !m_key.ReadValue(name, valueType, bytes))
                return false;
            if (type != nullptr)
                *type = valueType;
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
        // ValueNames collects every name before the first delete.
        bool DeleteAllValues() override
        {
            bool ok = true;
            for (const BXString& value : m_key.ValueNames())
                ok = m_key.DeleteValue(value.GetString()) && ok;
            return ok;
        }
        // Deletes each sub-key with its whole tree; the rest are still tried after a failure, and
        // ok then ends false.
        bool DeleteAllSubKeys() override
        {
            bool ok = true;
            for (const BXString& sub : m_key.SubKeyNames())
                ok = m_key.DeleteSubKeyTree(sub.GetString()) && ok;
            return ok;
        }

    private:
        ~Key() = default;
        BXRegKey m_key;
    };

    // With create, missing keys are made; otherwise the key must already exist and is opened for
    // reading and writing.
    static IBXRegistryKey* OpenRegistry(HKEY root, const BXString& path, bool create)
    {
        BXRegKey key;
        const bool ok =
            create ? key.Create(root, path.GetString()) : key.Open(root, path.GetString(), KEY_READ | KEY_WRITE);
        return ok ? new Key(std::move(key)) : nullptr;
    }
    // m_ids is only touched under m_lock, here and in LogIds.
    void Record(int32_t id)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_ids.push_back(id);
    }

    std::mutex m_lock;
    std::vector<int32_t> m_ids;
};

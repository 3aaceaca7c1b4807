// Test double of the tools component for the associations tests: product
// information and product keys from maps, translation that marks the text,
// a recorded log (ids) and recorded message boxes. Installed while alive.
#pragma once

#include "BXNullTools.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// A single object serves as every service the registrar asks for: each Get accessor below returns
// this, so settings, language, log and dialogs share the maps and recordings.
class CAssociationsTestTools final : public BXNullTools,
                                     public IBXSettings,
                                     public IBXLanguage,
                                     public IBXLog,
                                     public IBXDialogs {
public:
    CAssociationsTestTools()
    {
        // With these entries the registrar builds the ProgID stem "Cantora" + "." + "23" =
        // "Cantora.23", turns "vtm" into ".vtm", and uses name form 5, "Cantora Media", as the
        // default-programs client name.
        m_names[2] = u"Cantora";
        m_names[5] = u"Cantora Media";
        m_items[kVersionLabel] = u"23";
        m_items[kProgramFile] = u"Cantora.exe";
        m_items[kLauncherName] = u"Cantora Launcher.exe";
        m_items[kHandOffExtension] = u"vtm";
        // The registrar reads product information only in its constructor, so a test must change
        // m_names or m_items before it constructs the registrar.
        BXSetTools(this);
    }
    // Installing null on release means this object must outlive every use of the tools services in
    // a test.
    ~CAssociationsTestTools() { BXSetTools(nullptr); }

    std::map<int32_t, std::u16string> m_names;
    std::map<int32_t, std::u16string> m_items;
    // Key text by key name; GetKeyText falls back to the caller's default for a missing key.
    std::map<std::u16string, std::u16string> m_keys;
    // Feature ids that IsFeatureOn reports as on; any other id reads as off.
    std::vector<int32_t> m_features;
    // When false, Translate leaves text unchanged, so a test can compare untranslated strings.
    bool m_translate = true;

    // Returns a copy taken under the lock, so a caller can iterate it while other threads keep
    // logging.
    std::vector<int32_t> LogIds()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ids;
    }
    // For example, logged ids {7, 3, 7} and id 7 give 2.
    int CountOf(int32_t id)
    {
        int count = 0;
        for (int32_t logged : LogIds())
            count += logged == id ? 1 : 0;
        return count;
    }
    // Title and text of each message box, in the order shown, copied under the lock.
    std::vector<std::pair<std::u16string, std::u16string>> Boxes()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_boxes;
    }

    IBXSettings* GetSettings() override { return this; }
    IBXLanguage* GetLanguage() override { return this; }
    IBXLog* GetLog() override { return this; }
    IBXDialogs* GetDialogs() override { return this; }

    void GetKeyText(const BXChar* key, const BXChar* defaultValue, BXDllString* value) override
    {
        const auto found = m_keys.find(key);
        const std::u16string text = found != m_keys.end() ? found->second : std::u16string(defaultValue);
        value->SetString(text.c_str(), int32_t(text.size()));
    }
    // Every integer key reads as its default.
    int32_t GetKeyInt(const BXChar*, int32_t defaultValue) override { return defaultValue; }
    void GetProductName(int32_t form, BXDllString* name) override { Set(m_names, form, name); }
    void GetProductItem(int32_t item, BXDllString* value) override { Set(m_items, item, value); }
    bool IsFeatureOn(int32_t feature) override
    {
        for (int32_t on : m_features)
            if (on == feature)
                return true;
        return false;
    }
    void GetApplicationDataFolder(BXDllString*) override {}
    bool IsProductRunning() override { return false; }
    void* GetProductWindow() override { return nullptr; }
    bool RequestProductClose() override { return false; }
    IBXRegistryKey* OpenProductKey(const BXChar*, bool) override { return nullptr; }
    IBXRegistryKey* OpenKey(int32_t, const BXChar*, bool) override { return nullptr; }
    bool ImportSettingsFolder(const BXChar*) override { return false; }

    // Marks the text instead of translating it: "Open" becomes "T:Open".
    void Translate(BXDllString* text) override
    {
        if (!m_translate)
            return;
        BXString translated(u"T:");
        translated.Append(text->GetString());
        text->SetString(translated.GetString(), translated.GetLength());
    }
    void ShowLanguageSelection(void*) override {}
    void GetLanguageName(BXDllString*) override {}
    void GetDateTimeText(BXDllString*) override {}

    void Write(int32_t, const BXChar*, const BXChar*) override {}
    void GetLogPath(BXDllString*) override {}
    // Keeps only the message id; level and texts are dropped, and CountOf and LogIds work from
    // these ids.
    void WriteMessage(int32_t, const BXChar*, int32_t id, const BXChar*) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_ids.push_back(id);
    }
    void Flush() override {}

    // Records the box and answers with its default, so the code under test goes on as if the user
    // accepted the default.
    int32_t ShowMessageBox(const BXMessageBoxInfo* info) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_boxes.emplace_back(info->title, info->text);
        return info->defaultAnswer;
    }
    bool PickFolder(void*, const BXChar*, const BXChar*, BXDllString*) override { return false; }

private:
    // A missing entry gives an empty string; for example, kMimeTypes is not seeded, so the
    // registrar finds no MIME types.
    static void Set(const std::map<int32_t, std::u16string>& map, int32_t which, BXDllString* out)
    {
        const auto found = map.find(which);
        const std::u16string text = found != map.end() ? found->second : std::u16string();
        out->SetString(text.c_str(), int32_t(text.size()));
    }
    // Guards m_ids and m_boxes only.
    std::mutex m_lock;
    std::vector<int32_t> m_ids;
    std::vector<std::pair<std::u16string, std::u16string>> m_boxes;
};

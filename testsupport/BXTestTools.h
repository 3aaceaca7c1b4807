// The one configurable test double of the tools component, installed
// process-wide while alive. Each service can be switched off; log lines and
// message boxes are recorded under a lock, so any thread may use them.
#pragma once

#include "BXNullTools.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class BXTestTools final : public BXNullTools,
                          public IBXSettings,
                          public IBXLanguage,
                          public IBXDialogs,
                          public IBXFileSystemTools,
                          public IBXLog,
                          public IBXWindowTools,
                          public IBXArchives {
public:
    struct Line {
        int32_t level;
        std::u16string source;
        std::u16string text;
        int32_t id = 0; // the message table's number; 0 for a free-text line
    };
    struct Box {
        std::u16string title;
        std::u16string text;
        int32_t buttons;
    };
    struct Expansion {
        bool zip; // false: gzip
        std::u16string source;
        std::u16string target; // the folder of a zip
        bool keepFolders;
    };

    BXTestTools();
    ~BXTestTools();
    BXTestTools(const BXTestTools&) = delete;
    BXTestTools& operator=(const BXTestTools&) = delete;

    // Which services the root hands out. The window service is off by default:
    // code that finds one pumps messages through it.
    bool m_offerSettings = true;
    bool m_offerLanguage = true;
    bool m_offerDialogs = true;
    bool m_offerFileSystem = true;
    bool m_offerLog = true;
    bool m_offerWindowService = false;
    bool m_offerArchives = true;

    // Settings and product information; set them before the code under test runs.
    std::map<std::u16string, std::u16string> m_keys;       // product key -> text
    std::map<int32_t, std::u16string> m_names;             // name form -> name
    std::map<int32_t, std::u16string> m_items;             // IBXSettings::Item -> text
    std::set<int32_t> m_features;                          // features that are on
    std::map<std::u16string, std::u16string> m_properties; // the product key "Properties"
    std::u16string m_applicationDataFolder;
    // When set, the product runs while a top-level window of this class exists.
    std::u16string m_productWindowClass;

    // File system: answers come from the real file system; folder creation can be refused.
    bool m_refuseCreation = false;

    // Language service.
    std::u16string m_languageName;

    // Dialogs: answers for the next boxes, front first; the box's default answer once empty.
    void SetAnswers(std::vector<int32_t> answers);
    std::vector<Box> Boxes();

    // Log.
    std::vector<Line> Lines();
    // Whether an entry of the message table with this number was written.
    bool Has(int32_t id);
    // Texts written under source, in order.
    std::vector<std::u16string> TextsOf(const std::u16string& source);
    // How many lines had been written at the last Flush.
    size_t FlushedLines();

    // Window service: how often PumpMessages ran.
    std::atomic<int> m_pumpCount{0};

    // Archives: every call is recorded. With a target (a real service) the
    // call is passed on; without one it answers m_archiveResult and, on
    // failure, m_archiveError.
    IBXArchives* m_archiveTarget = nullptr;
    bool m_archiveResult = true;
    std::u16string m_archiveError = u"refused by the test";
    std::vector<Expansion> Expansions();

    // IBXToolsDLL
    IBXSettings* GetSettings() override { return m_offerSettings ? this : nullptr; }
    IBXLanguage* GetLanguage() override { return m_offerLanguage ? this : nullptr; }
    IBXDialogs* GetDialogs() override { return m_offerDialogs ? this : nullptr; }
    IBXFileSystemTools* GetFileSystem() override { return m_offerFileSystem ? this : nullptr; }
    IBXLog* GetLog() override { return m_offerLog ? this : nullptr; }
    IBXWindowTools* GetWindow() override { return m_offerWindowService ? this : nullptr; }
    IBXArchives* GetArchives() override { return m_offerArchives ? this : nullptr; }

    // IBXSettings
    void GetKeyText(const BXChar* key, const BXChar* defaultValue, BXDllString* value) override;
    int32_t GetKeyInt(const BXChar* key, int32_t defaultValue) override;
    void GetProductName(int32_t form, BXDllString* name) override;
    void GetProductItem(int32_t item, BXDllString* value) override;
    bool IsFeatureOn(int32_t feature) override;
    void GetApplicationDataFolder(BXDllString* folder) override;
    bool IsProductRunning() override;
    void* GetProductWindow() override;
    bool RequestProductClose() override { return false; }
    IBXRegistryKey* OpenProductKey(const BXChar* subKey, bool create) override;
    IBXRegistryKey* OpenKey(int32_t, const BXChar*, bool) override { return nullptr; }
    // Records the folder; answers m_importSettingsResult.
    bool ImportSettingsFolder(const BXChar* folder) override;
    bool m_importSettingsResult = true;
    std::vector<std::u16string> ImportedSettingsFolders();

    // IBXLanguage
    void Translate(BXDllString*) override {}
    void ShowLanguageSelection(void*) override {}
    void GetLanguageName(BXDllString* name) override;
    void GetDateTimeText(BXDllString*) override {}

    // IBXDialogs
    int32_t ShowMessageBox(const BXMessageBoxInfo* info) override;
    bool PickFolder(void*, const BXChar*, const BXChar*, BXDllString*) override { return false; }

    // IBXFileSystemTools
    bool FolderExists(const BXChar* path) override;
    bool FileExists(const BXChar* path) override;
    bool CanCreateFolder(const BXChar*) override { return !m_refuseCreation; }

    // IBXLog
    void Write(int32_t level, const BXChar* source, const BXChar* text) override;
    void GetLogPath(BXDllString* path) override { path->Empty(); }
    void WriteMessage(int32_t level, const BXChar* source, int32_t id, const BXChar* text) override;
    void Flush() override;

    // IBXWindowTools
    bool PumpMessages() override;
    void RunMessageLoop() override {}
    void RequestFocus(void*) override {}
    bool RegisterMainThreadCallback(IMainThreadMessageManagerCallback*) override { return false; }
    bool PostMainThreadMessage(IMainThreadMessageManagerCallback*, intptr_t, intptr_t) override { return false; }
    void UnregisterMainThreadCallback(IMainThreadMessageManagerCallback*, bool) override {}

    // IBXArchives
    bool ExpandZip(const BXChar* archive, const BXChar* folder, bool keepFolders, BXDllString* error) override;
    bool ExpandGzip(const BXChar* source, const BXChar* target, BXDllString* error) override;

private:
    class PropertiesKey;

    std::mutex m_lock;
    std::vector<Line> m_lines;
    size_t m_flushedLines = 0;
    std::vector<Box> m_boxes;
    std::vector<int32_t> m_answers;
    std::vector<Expansion> m_expansions;
    std::vector<std::u16string> m_importedSettingsFolders;
};

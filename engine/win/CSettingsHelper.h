// Reads and writes the product's properties (HKEY_CURRENT_USER "<product
// key>\Properties", opened with create so a first installation gets it) with
// the defaults of the property table, which the manifest may preset under
// "/*/DefaultSettings/". Short-lived; UI thread. An index outside the table
// reads its default (0 or empty) and writes nothing.
#pragma once

#include "BXString.h"
#include "CToolsKey.h"

#include <cstdint>

class CSettingsHelper {
public:
    CSettingsHelper();
    virtual ~CSettingsHelper() = default;
    CSettingsHelper(const CSettingsHelper&) = delete;
    CSettingsHelper& operator=(const CSettingsHelper&) = delete;

    virtual BXString GetText(int32_t entry);
    virtual int32_t GetNumber(int32_t entry);
    // Entry 5 also registers or unregisters the shell integration when the
    // handler's presence differs from value.
    virtual void SetNumber(int32_t entry, int32_t value);
    virtual void SetText(int32_t entry, const BXString& value);
    virtual int32_t DefaultNumber(int32_t entry);
    virtual BXString DefaultText(int32_t entry);
    virtual BXString PropertyName(int32_t entry);
    virtual BXString ProductKey(int32_t entry);
    virtual BXString ManifestText(int32_t entry, const BXString& defaultValue);
    virtual int32_t ManifestNumber(int32_t entry, int32_t defaultValue);

    bool IsOpen() const { return m_properties.IsOpen(); }

protected:
    // Runs the finishing program for the shell integration; true when it ran.
    virtual bool RunShellIntegration(bool doRegister);

private:
    CToolsKey m_properties;
};

// HKEY_CLASSES_ROOT "*\shellex\ContextMenuHandlers\" + the product name (form 2).
BXString ShellIntegrationHandlerKey();

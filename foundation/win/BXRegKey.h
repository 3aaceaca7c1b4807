// A registry key: move-only, closes itself. Reads leave the out-value
// untouched on failure; "not found" is an ordinary false, not an error.
// Status() holds the Win32 code of the last call; a failed Open/Create keeps
// the key that was open before. The view is an argument, mapped to access
// flags only by BXRegViewAccess.
#pragma once

#include "BXString.h"
#include "BXWindows.h"

#include <cstdint>
#include <utility>
#include <vector>

// Default: the process's own view.
enum class BXRegView { Default, Registry64, Registry32 };

// The one place the view's access flags are chosen.
REGSAM BXRegViewAccess(BXRegView view);

class BXRegKey {
public:
    BXRegKey() = default;
    BXRegKey(BXRegKey&& other) noexcept
        : m_key(std::exchange(other.m_key, nullptr)), m_view(other.m_view), m_status(other.m_status)
    {
    }
    BXRegKey& operator=(BXRegKey&& other) noexcept
    {
        if (this != &other) {
            Close();
            m_key = std::exchange(other.m_key, nullptr);
            m_view = other.m_view;
            m_status = other.m_status;
        }
        return *this;
    }
    BXRegKey(const BXRegKey&) = delete;
    BXRegKey& operator=(const BXRegKey&) = delete;
    ~BXRegKey() { Close(); }

    bool Open(HKEY root, const BXChar* path, REGSAM access = KEY_READ, BXRegView view = BXRegView::Default);
    bool Create(HKEY root, const BXChar* path, REGSAM access = KEY_READ | KEY_WRITE,
                BXRegView view = BXRegView::Default);
    void Close();
    bool IsOpen() const { return m_key != nullptr; }
    HKEY Get() const { return m_key; }
    BXRegView View() const { return m_view; }
    // Of the last call on this object (ERROR_INVALID_HANDLE when it needed an
    // open key and had none).
    LSTATUS Status() const { return m_status; }

    bool HasValue(const BXChar* name) const;
    // REG_SZ or REG_EXPAND_SZ (unexpanded); a missing terminator is tolerated.
    bool ReadString(const BXChar* name, BXString& value) const;
    bool ReadDword(const BXChar* name, DWORD& value) const;
    // Raw bytes of any type, exactly as stored.
    bool ReadValue(const BXChar* name, DWORD& type, std::vector<uint8_t>& data) const;
    bool WriteString(const BXChar* name, const BXString& value);
    bool WriteExpandString(const BXChar* name, const BXString& value);
    bool WriteDword(const BXChar* name, DWORD value);
    bool WriteValue(const BXChar* name, DWORD type, const void* data, DWORD bytes);
    bool DeleteValue(const BXChar* name);
    // The index-th sub-key or value name; false past the end.
    bool EnumSubKey(DWORD index, BXString& name) const;
    bool EnumValue(DWORD index, BXString& name, DWORD* type = nullptr) const;
    // Collected first: safe to delete while walking the result.
    std::vector<BXString> SubKeyNames() const;
    std::vector<BXString> ValueNames() const;
    // A sub-key with everything under it, in this key's view. True when it is
    // gone afterwards, also when it was never there (Status() then says 2).
    bool DeleteSubKeyTree(const BXChar* name);
    // Only a sub-key without sub-keys of its own (ERROR_ACCESS_DENIED otherwise).
    bool DeleteSubKey(const BXChar* name);

private:
    bool Fail(LSTATUS status) const
    {
        m_status = status;
        return false;
    }
    bool Result(LSTATUS status) const
    {
        m_status = status;
        return status == ERROR_SUCCESS;
    }
    bool RequireOpen() const { return m_key != nullptr || Fail(ERROR_INVALID_HANDLE); }

    HKEY m_key = nullptr;
    BXRegView m_view = BXRegView::Default;
    mutable LSTATUS m_status = ERROR_SUCCESS;
};

// root\path with everything under it, in the given view. True when it is gone
// afterwards, also when it was never there.
bool BXRegDeleteTree(HKEY root, const BXChar* path, BXRegView view = BXRegView::Default);

/*
 * Wraps one owned registry handle and the Win32 calls made on it. Each member funnels its code
 * through Fail or Result, so Status() reports the code of the last call that reached them.
 * RequireOpen turns a missing handle into ERROR_INVALID_HANDLE before any call is made. Open and
 * Create OR the view's flags into the access mask and remember the view, so later sub-key deletes
 * use the same view. Name listing walks the enumeration functions index by index until they fail,
 * and tree deletion empties a key before removing it.
 */
#include "BXRegKey.h"

#include <cstring>
#include <string>

// Default, and any other value, adds no flags, which leaves the process's own view.
REGSAM BXRegViewAccess(BXRegView view)
{
    switch (view) {
    case BXRegView::Registry64:
        return KEY_WOW64_64KEY;
    case BXRegView::Registry32:
        return KEY_WOW64_32KEY;
    case BXRegView::Default:
        break;
    }
    return 0;
}

namespace {

constexpr DWORD kMaxKeyName = 256;     // 255 characters and the terminator
constexpr DWORD kMaxValueName = 16384; // 16383 characters and the terminator

} // namespace

bool BXRegKey::Open(HKEY root, const BXChar* path, REGSAM access, BXRegView view)
{
    HKEY key = nullptr;
    // Opened into a local so that a failure returns before Close, and the previous key stays
    // usable.
    const LSTATUS status = ::RegOpenKeyExW(root, BXWide(path), 0, access | BXRegViewAccess(view), &key);
    if (status != ERROR_SUCCESS)
        return Fail(status);
    Close();
    m_key = key;
    m_view = view;
    return Result(status);
}

bool BXRegKey::Create(HKEY root, const BXChar* path, REGSAM access, BXRegView view)
{
    HKEY key = nullptr;
    const LSTATUS status =
        ::RegCreateKeyExW(root, BXWide(path), 0, nullptr, 0, access | BXRegViewAccess(view), nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return Fail(status);
    Close();
    m_key = key;
    m_view = view;
    return Result(status);
}

void BXRegKey::Close()
{
    if (m_key != nullptr)
        ::RegCloseKey(m_key);
    m_key = nullptr;
}

bool BXRegKey::HasValue(const BXChar* name) const
{
    if (!RequireOpen())
        return false;
    return Result(::RegQueryValueExW(m_key, BXWide(name), nullptr, nullptr, nullptr, nullptr));
}

bool BXRegKey::ReadValue(const BXChar* name, DWORD& type, std::vector<uint8_t>& data) const
{
    if (!RequireOpen())
        return false;
    DWORD bytes = 0;
    DWORD valueType = 0;
    // With no buffer, this first query only reports the byte size and the type.
    LSTATUS status = ::RegQueryValueExW(m_key, BXWide(name), nullptr, &valueType, nullptr, &bytes);
    std::vector<uint8_t> buffer;
    // The value may grow between the two calls: ask again with the new size.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        buffer.resize(bytes);
        DWORD size = bytes;
        status = ::RegQueryValueExW(m_key, BXWide(name), nullptr, &valueType, buffer.empty() ? nullptr : buffer.data(),
                                    &size);
        if (status == ERROR_SUCCESS) {
            // Trim to the bytes actually written, since the value may also have shrunk.
            buffer.resize(size);
            type = valueType;
            data = std::move(buffer);
            return Result(status);
        }
        // Only ERROR_MORE_DATA loops again, with size now holding the larger need; any other code
        // leaves the loop and leaves the out-values untouched.
        bytes = size;
    }
    return Fail(status);
}

bool BXRegKey::ReadString(const BXChar* name, BXString& value) const
{
    DWORD type = 0;
    std::vector<uint8_t> data;
    if (!ReadValue(name, type, data))
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return Fail(ERROR_INVALID_DATATYPE);
    // Stored strings are not always terminated, and may end in an odd byte.
    std::u16string text(data.size() / sizeof(char16_t), u'\0');
    // Only whole char16_t units are copied: 7 stored bytes give 3 characters, and the odd byte is
    // dropped.
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
    // Cut at the first NUL, so a terminated "abc" reads as "abc" and "ab\0cd" reads as "ab".
    const size_t end = text.find(u'\0');
    if (end != std::u16string::npos)
        text.resize(end);
    value = BXString(text.c_str(), int32_t(text.size()));
    // Status() still holds ERROR_SUCCESS from ReadValue.
    return true;
}

bool BXRegKey::ReadDword(const BXChar* name, DWORD& value) const
{
    if (!RequireOpen())
        return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LSTATUS status =
        ::RegQueryValueExW(m_key, BXWide(name), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    // Anything longer than a DWORD is some other type.
    if (status == ERROR_MORE_DATA)
        return Fail(ERROR_INVALID_DATATYPE);
    if (status != ERROR_SUCCESS)
        return Fail(status);
    // A 4-byte REG_BINARY fails the type test, and a shorter REG_DWORD fails the size test.
    if (type != REG_DWORD || size != sizeof(data))
        return Fail(ERROR_INVALID_DATATYPE);
    value = data;
    return Result(status);
}

bool BXRegKey::WriteValue(const BXChar* name, DWORD type, const void* data, DWORD bytes)
{
    if (!RequireOpen())
        return false;
    return Result(::RegSetValueExW(m_key, BXWide(name), 0, type, static_cast<const BYTE*>(data), bytes));
}

bool BXRegKey::WriteString(const BXChar* name, const BXString& value)
{
    // The count includes one terminator, so "abc" is written as 8 bytes.
    return WriteValue(name, REG_SZ, value.W(), DWORD((value.GetLength() + 1) * sizeof(wchar_t)));
}

bool BXRegKey::WriteExpandString(const BXChar* name, const BXString& value)
{
    return WriteValue(name, REG_EXPAND_SZ, value.W(), DWORD((value.GetLength() + 1) * sizeof(wchar_t)));
}

bool BXRegKey::WriteDword(const BXChar* name, DWORD value)
{
    return WriteValue(name, REG_DWORD, &value, sizeof(value));
}

bool BXRegKey::DeleteValue(const BXChar* name)
{
    if (!RequireOpen())
        return false;
    return Result(::RegDeleteValueW(m_key, BXWide(name)));
}

bool BXRegKey::EnumSubKey(DWORD index, BXString& name) const
{
    if (!RequireOpen())
        return false;
    wchar_t buffer[kMaxKeyName];
    DWORD length = kMaxKeyName;
    // On success, length holds the name's character count without the terminator.
    const LSTATUS status = ::RegEnumKeyExW(m_key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS)
        return Fail(status);
    name = BXString(BXFromWide(buffer), int32_t(length));
    return Result(status);
}

bool BXRegKey::EnumValue(DWORD index, BXString& name, DWORD* type) const
{
    if (!RequireOpen())
        return false;
    std::vector<wchar_t> buffer(kMaxValueName);
    DWORD length = kMaxValueName;
    DWORD valueType = 0;
    // Null data arguments fetch only the name and its type.
    const LSTATUS status = ::RegEnumValueW(m_key, index, buffer.data(), &length, nullptr, &valueType, nullptr, nullptr);
    if (status != ERROR_SUCCESS)
        return Fail(status);
    name = BXString(BXFromWide(buffer.data()), int32_t(length));
    if (type != nullptr)
        *type = valueType;
    return Result(status);
}

std::vector<BXString> BXRegKey::SubKeyNames() const
{
    std::vector<BXString> names;
    BXString name;
    for (DWORD index = 0; EnumSubKey(index, name); ++index)
        names.push_back(name);
    // Running past the last index is the normal end. Any other failure stays in Status(), with the
    // names gathered so far returned.
    if (m_status == ERROR_NO_MORE_ITEMS)
        m_status = ERROR_SUCCESS;
    return names;
}

std::vector<BXString> BXRegKey::ValueNames() const
{
    std::vector<BXString> names;
    BXString name;
    for (DWORD index = 0; EnumValue(index, name); ++index)
        names.push_back(name);
    if (m_status == ERROR_NO_MORE_ITEMS)
        m_status = ERROR_SUCCESS;
    return names;
}

namespace {

// Deletes root\path and its contents; the view applies to every level.
LSTATUS DeleteTree(HKEY root, const wchar_t* path, REGSAM viewAccess)
{
    // An empty path would name the root itself.
    if (path == nullptr || *path == L'\0')
        return ERROR_INVALID_PARAMETER;
    HKEY key = nullptr;
    // DELETE and KEY_SET_VALUE are needed to empty the key through this handle.
    LSTATUS status = ::RegOpenKeyExW(root, path, 0, KEY_READ | DELETE | KEY_SET_VALUE | viewAccess, &key);
    if (status != ERROR_SUCCESS)
        return status;
    // With a null sub-key name, this removes everything below the key but not the key itself,
    // hence the separate delete from root.
    status = ::RegDeleteTreeW(key, nullptr);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    // The view flag goes into this call too, so both steps act on the same view.
    return ::RegDeleteKeyExW(root, path, viewAccess, 0);
}

} // namespace

bool BXRegKey::DeleteSubKeyTree(const BXChar* name)
{
    if (!RequireOpen())
        return false;
    const LSTATUS status = DeleteTree(m_key, BXWide(name), BXRegViewAccess(m_view));
    m_status = status;
    // A missing sub-key still counts as gone, while Status() keeps ERROR_FILE_NOT_FOUND.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool BXRegKey::DeleteSubKey(const BXChar* name)
{
    if (!RequireOpen())
        return false;
    if (name == nullptr || *name == u'\0')
        return Fail(ERROR_INVALID_PARAMETER);
    return Result(::RegDeleteKeyExW(m_key, BXWide(name), BXRegViewAccess(m_view), 0));
}

bool BXRegDeleteTree(HKEY root, const BXChar* path, BXRegView view)
{
    // There is no object here, so the code is not kept anywhere; only the outcome is returned.
    const LSTATUS status = DeleteTree(root, BXWide(path), BXRegViewAccess(view));
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

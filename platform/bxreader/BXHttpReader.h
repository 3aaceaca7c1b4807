// The reader of one http or https address over WinHTTP: request values are
// collected until the first question about the response, which sends the
// request once, synchronously. HTTPS checks the server through the system's
// certificate store. One thread at a time.
#pragma once

#include "BXString.h"
#include "IBXReader.h"

#include <windows.h>
#include <winhttp.h>

#include <utility>

// An internet handle of WinHTTP, closed when its owner goes.
class BXInternetHandle {
public:
    BXInternetHandle() = default;
    explicit BXInternetHandle(HINTERNET handle) : m_handle(handle) {}
    BXInternetHandle(BXInternetHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    BXInternetHandle& operator=(BXInternetHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_handle, nullptr));
        return *this;
    }
    ~BXInternetHandle() { Reset(); }
    void Reset(HINTERNET handle = nullptr)
    {
        if (m_handle != nullptr)
            ::WinHttpCloseHandle(m_handle);
        m_handle = handle;
    }
    HINTERNET Get() const { return m_handle; }
    bool IsValid() const { return m_handle != nullptr; }

private:
    HINTERNET m_handle = nullptr;
};

class BXHttpReader final : public IBXReader {
public:
    // Null when the address is not an http or https address.
    static BXHttpReader* Create(const BXChar* address);

    bool IsOpen() override;
    int64_t GetContentLength() override;
    int32_t Read(void* buffer, int32_t size) override;
    void GetValue(const BXChar* name, BXDllString* value) override;
    bool SetValue(const BXChar* name, const BXChar* value) override;
    void Close() override;
    void Destroy() override;

private:
    explicit BXHttpReader(const BXString& address) : m_address(address) {}
    ~BXHttpReader() = default;

    void EnsureSent();
    bool Send();
    BXString RequestHeaders() const;
    BXString QueryText(DWORD info, const wchar_t* name = WINHTTP_HEADER_NAME_BY_INDEX) const;
    void ReadResponse();

    BXString m_address;
    // Request values.
    BXString m_verb = u"GET";
    BXString m_postData;
    BXString m_extraHeaders;
    BXString m_rangeStart;
    BXString m_ifModifiedSince;
    bool m_useCache = true;
    bool m_followRedirects = true;

    bool m_sent = false;
    bool m_open = false;
    DWORD m_error = 0;
    int64_t m_contentLength = -1;
    BXString m_statusCode;
    BXString m_statusText;
    BXString m_location;
    BXString m_allHeaders;
    BXString m_lastModified;
    BXString m_contentEncoding;
    BXString m_contentRange;

    BXInternetHandle m_session;
    BXInternetHandle m_connection;
    BXInternetHandle m_request;
};

/*
 * Implements the lazy WinHTTP reader. SetValue records request options until the first call to
 * IsOpen, GetContentLength, Read or GetValue; each of these goes through EnsureSent, which runs
 * Send once. Send splits the address and opens the session, connection and request handles in that
 * order. It applies the redirect policy, sends the verb, the headers built by RequestHeaders and
 * any UTF-8 body, then waits for the response. ReadResponse caches the status, chosen headers and
 * length, so GetValue only returns stored text while Read streams the body. A failed send records
 * the error and closes every handle, and the reader stays closed from then on.
 */
#include "BXHttpReader.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Redirections WinHTTP follows by itself when the caller leaves them to the reader.
constexpr DWORD kMaxAutomaticRedirects = 10;
constexpr int kResolveTimeoutMs = 0; // the system's own
constexpr int kConnectTimeoutMs = 30000;
constexpr int kSendTimeoutMs = 30000;
constexpr int kReceiveTimeoutMs = 60000;

// Option and answer names match without regard to case, so "range-start" and "RANGE-START" select
// the same field.
bool Is(const BXChar* name, const BXChar* expected)
{
    return BXString(name).CompareNoCase(expected) == 0;
}

} // namespace

BXHttpReader* BXHttpReader::Create(const BXChar* address)
{
    if (address == nullptr) {
        return nullptr;
    }
    const BXString text(address);
    const bool http = text.Left(7).CompareNoCase(u"http://") == 0;
    const bool https = text.Left(8).CompareNoCase(u"https://") == 0;
    if (!http && !https) {
        return nullptr;
    }
    return new BXHttpReader(text);
}

bool BXHttpReader::SetValue(const BXChar* name, const BXChar* value)
{
    // Once the request has gone out, options can no longer change it, so they are refused. An
    // unknown name is also refused, at the final else.
    if (m_sent || name == nullptr) {
        return false;
    }
    const BXString text(value != nullptr ? value : u"");
    if (Is(name, BX_READER_REQUEST_TYPE)) {
        // An empty request type falls back to GET rather than sending an empty verb.
        m_verb = text.IsEmpty() ? BXString(u"GET") : text;
    } else if (Is(name, BX_READER_POST_DATA)) {
        m_postData = text;
    } else if (Is(name, BX_READER_INFO_HEADERS)) {
        m_extraHeaders = text;
    } else if (Is(name, BX_READER_RANGE_START)) {
        m_rangeStart = text;
    } else if (Is(name, BX_READER_IF_MODIFIED_SINCE)) {
        m_ifModifiedSince = text;
    } else if (Is(name, BX_READER_USE_CACHE)) {
        // Only the exact text "0" turns the flag off; "false", "no" or an empty value keep it on.
        m_useCache = !(text == u"0");
    } else if (Is(name, BX_READER_FOLLOW_REDIRECTS)) {
        m_followRedirects = !(text == u"0");
    } else {
        return false;
    }
    return true;
}

bool BXHttpReader::IsOpen()
{
    EnsureSent();
    return m_open;
}

int64_t BXHttpReader::GetContentLength()
{
    EnsureSent();
    return m_contentLength;
}

int32_t BXHttpReader::Read(void* buffer, int32_t size)
{
    EnsureSent();
    if (!m_open || !m_request.IsValid() || buffer == nullptr || size <= 0) {
        // A reader that failed, closed, or got a non-2xx status answers -1. An open reader given
        // no buffer or a non-positive size answers 0 and reads nothing.
        return m_open && m_request.IsValid() ? 0 : -1;
    }
    DWORD read = 0;
    // A successful read of 0 bytes marks the end of the body.
    if (!::WinHttpReadData(m_request.Get(), buffer, DWORD(size), &read)) {
        m_error = ::GetLastError();
        return -1;
    }
    return int32_t(read);
}

void BXHttpReader::GetValue(const BXChar* name, BXDllString* value)
{
    if (value == nullptr || name == nullptr) {
        return;
    }
    EnsureSent();
    BXString answer;
    if (Is(name, BX_READER_STATUS_CODE)) {
        answer = m_statusCode;
    } else if (Is(name, BX_READER_STATUS_TEXT)) {
        answer = m_statusText;
    } else if (Is(name, BX_READER_LOCATION)) {
        answer = m_location;
    } else if (Is(name, BX_READER_ALL_HEADERS)) {
        answer = m_allHeaders;
    } else if (Is(name, BX_READER_LAST_MODIFIED)) {
        answer = m_lastModified;
    } else if (Is(name, BX_READER_CONTENT_ENCODING)) {
        answer = m_contentEncoding;
    } else if (Is(name, BX_READER_CONTENT_RANGE)) {
        answer = m_contentRange;
    } else if (Is(name, BX_READER_ERROR)) {
        answer = BXString::FromUInt(m_error);
    }
    // An unknown name still overwrites value, with an empty string. The error comes back as
    // decimal text, "0" when nothing failed.
    value->SetString(answer.GetString(), answer.GetLength());
}

void BXHttpReader::Close()
{
    // Handles are closed child first: request, then connection, then session. Read after Close
    // returns -1 because the request handle is gone.
    m_request.Reset();
    m_connection.Reset();
    m_session.Reset();
}

void BXHttpReader::Destroy()
{
    delete this;
}

void BXHttpReader::EnsureSent()
{
    if (m_sent) {
        return;
    }
    // The flag is set before sending, so a failed send is not retried on the next query; it stays
    // failed.
    m_sent = true;
    if (!Send()) {
        // An error already stored is kept. Otherwise the last system error from the failing
        // WinHTTP call is taken.
        if (m_error == 0) {
            m_error = ::GetLastError();
        }
        m_open = false;
        Close();
    }
}

BXString BXHttpReader::RequestHeaders() const
{
    BXString headers = m_extraHeaders;
    auto addLine = [&headers](const BXString& line) {
        // A separator is added only between lines and only when the text so far lacks one.
        // Example: extra headers "Accept: x" with range start "100" give "Accept: x\r\nRange:
        // bytes=100-".
        if (!headers.IsEmpty() && !(headers.Right(2) == u"\r\n")) {
            headers += u"\r\n";
        }
        headers += line;
    };
    if (!m_rangeStart.IsEmpty()) {
        addLine(BXString(u"Range: bytes=") + m_rangeStart + u"-");
    }
    if (!m_ifModifiedSince.IsEmpty()) {
        addLine(BXString(u"If-Modified-Since: ") + m_ifModifiedSince);
    }
    // Both cache headers are added together as one line pair, so old and new caches are bypassed.
    if (!m_useCache) {
        addLine(BXString(u"Cache-Control: no-cache\r\nPragma: no-cache"));
    }
    return headers;
}

bool BXHttpReader::Send()
{
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    // Lengths of -1 with null pointers make WinHttpCrackUrl point each part into m_address instead
    // of copying. The wstrings below therefore copy them out by length.
    parts.dwHostNameLength = DWORD(-1);
    parts.dwUrlPathLength = DWORD(-1);
    parts.dwExtraInfoLength = DWORD(-1);
    parts.dwSchemeLength = DWORD(-1);
    if (!::WinHttpCrackUrl(m_address.W(), DWORD(m_address.GetLength()), 0, &parts)) {
        return false;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) {
        object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    }
    if (object.empty()) {
        object = L"/";
    }
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    m_session.Reset(::WinHttpOpen(L"Brenix Reader/23.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0));
    if (!m_session.IsValid()) {
        return false;
    }
    ::WinHttpSetTimeouts(m_session.Get(), kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs);
    // nPort holds the explicit port, or the scheme's default port when the address gives none.
    m_connection.Reset(::WinHttpConnect(m_session.Get(), host.c_str(), parts.nPort, 0));
    if (!m_connection.IsValid()) {
        return false;
    }
    m_request.Reset(::WinHttpOpenRequest(m_connection.Get(), m_verb.W(), object.c_str(), nullptr, WINHTTP_NO_REFERER,
                                         WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0));
    if (!m_request.IsValid()) {
        return false;
    }
    // With redirects followed, WinHTTP handles up to kMaxAutomaticRedirects hops itself. Otherwise
    // the 3xx response is returned as is, and its target is read through the location value.
    if (m_followRedirects) {
        DWORD limit = kMaxAutomaticRedirects;
        ::WinHttpSetOption(m_request.Get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &limit, sizeof(limit));
    } else {
        DWORD feature = WINHTTP_DISABLE_REDIRECTS;
        ::WinHttpSetOption(m_request.Get(), WINHTTP_OPTION_DISABLE_FEATURE, &feature, sizeof(feature));
    }

    const BXString headers = RequestHeaders();
    std::vector<char> body;
    if (!m_postData.IsEmpty()) {
        const auto utf8 = m_postData.ToUtf8();
        body.assign(utf8.Get(), utf8.Get() + utf8.GetLength());
    }
    // The body size is passed both as the data now sent and as the total length, so the whole body
    // goes in this single call.
    if (!::WinHttpSendRequest(m_request.Get(), headers.IsEmpty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.W(),
                              headers.IsEmpty() ? 0 : DWORD(headers.GetLength()),
                              body.empty() ? WINHTTP_NO_REQUEST_DATA : body.data(), DWORD(body.size()),
                              DWORD(body.size()), 0) ||
        !::WinHttpReceiveResponse(m_request.Get(), nullptr)) {
        return false;
    }
    ReadResponse();
    return true;
}

BXString BXHttpReader::QueryText(DWORD info, const wchar_t* name) const
{
    DWORD bytes = 0;
    ::WinHttpQueryHeaders(m_request.Get(), info, name, WINHTTP_NO_OUTPUT_BUFFER, &bytes, WINHTTP_NO_HEADER_INDEX);
    // The first query only asks for the size in bytes. A missing header fails with a different
    // error and gives an empty string.
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) {
        return BXString();
    }
    // One extra wide character leaves room for the terminator beyond the reported byte count.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1);
    if (!::WinHttpQueryHeaders(m_request.Get(), info, name, buffer.data(), &bytes, WINHTTP_NO_HEADER_INDEX)) {
        return BXString();
    }
    return BXString(BXFromWide(buffer.data()), int32_t(bytes / sizeof(wchar_t)));
}

void BXHttpReader::ReadResponse()
{
    m_statusCode = QueryText(WINHTTP_QUERY_STATUS_CODE);
    m_statusText = QueryText(WINHTTP_QUERY_STATUS_TEXT);
    m_location = QueryText(WINHTTP_QUERY_LOCATION);
    m_allHeaders = QueryText(WINHTTP_QUERY_RAW_HEADERS_CRLF);
    m_lastModified = QueryText(WINHTTP_QUERY_LAST_MODIFIED);
    m_contentEncoding = QueryText(WINHTTP_QUERY_CONTENT_ENCODING);
    m_contentRange = QueryText(WINHTTP_QUERY_CUSTOM, L"Content-Range");
    const BXString length = QueryText(WINHTTP_QUERY_CONTENT_LENGTH);
    // The length stays -1 unless the header is entirely a non-negative decimal: "1234" gives 1234,
    // while "12x" stops at 'x' and stays -1.
    m_contentLength = -1;
    if (!length.IsEmpty()) {
        wchar_t* end = nullptr;
        const long long value = std::wcstoll(length.W(), &end, 10);
        if (end != nullptr && *end == L'\0' && value >= 0) {
            m_contentLength = value;
        }
    }
    const long status = std::wcstol(m_statusCode.W(), nullptr, 10);
    // Only 2xx counts as open. A 304 or 404 still has its headers cached, but Read on it returns
    // -1.
    m_open = status >= 200 && status < 300;
}

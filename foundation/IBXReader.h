// Interface of the product's reader library BXReader.dll: a reader for one
// address, described by named request values, sent on the first question
// about the response, answered through named response values. A failed
// request is a result (not open, a status code), never an exception.
#pragma once

#include "BXDllString.h"
#include "BXTypes.h"

// Request values, set before the first question about the response.
#define BX_READER_REQUEST_TYPE u"HTTPREQUEST_TYPE"       // "GET" (default), "HEAD", "POST"
#define BX_READER_POST_DATA u"POST_DATA"                 // body of a POST, sent as UTF-8
#define BX_READER_INFO_HEADERS u"INFO_HEADERS"           // extra header lines, "\r\n" between them
#define BX_READER_RANGE_START u"RANGE_START"             // first byte wanted (decimal)
#define BX_READER_IF_MODIFIED_SINCE u"If-Modified-Since" // an HTTP date
#define BX_READER_USE_CACHE u"USE_CACHE"                 // "0": ask every cache on the way to revalidate
#define BX_READER_FOLLOW_REDIRECTS u"FOLLOW_REDIRECTS"   // "0": a redirection is answered, not followed

// Response values.
#define BX_READER_STATUS_CODE u"StatusCode"
#define BX_READER_STATUS_TEXT u"StatusText"
#define BX_READER_LOCATION u"Location"
#define BX_READER_ALL_HEADERS u"AllHeaders"
#define BX_READER_LAST_MODIFIED u"Last-Modified"
#define BX_READER_CONTENT_ENCODING u"ContentEncoding"
#define BX_READER_CONTENT_RANGE u"ContentRange"
#define BX_READER_ERROR u"Error" // the system error code of a failed request or read, "0" when none

class IBXReader {
public:
    // True when the request succeeded (a 2xx answer, or a file that opened) and data can be read.
    virtual bool IsOpen() = 0;
    // Bytes the body holds (for a range, what is left from its start); 0 or negative when not given.
    virtual int64_t GetContentLength() = 0;
    // Copies up to size bytes; 0 at the end of the body, -1 when the transfer failed.
    virtual int32_t Read(void* buffer, int32_t size) = 0;
    // A response value; empty when the response has none.
    virtual void GetValue(const BXChar* name, BXDllString* value) = 0;
    // A request value; false once the request was sent or for an unknown name.
    virtual bool SetValue(const BXChar* name, const BXChar* value) = 0;
    // Releases the connection; the values stay readable.
    virtual void Close() = 0;
    // Closes and deletes the object.
    virtual void Destroy() = 0;

protected:
    ~IBXReader() = default;
};

// Signatures of the exports "CreateInternetReaderDLL" (http and https
// addresses) and "CreateGenericReaderDLL" (those and local paths); null for
// an address the reader cannot take.
using BXCreateReaderFunction = IBXReader* (*)(const BXChar* address);
constexpr const char* kBXCreateInternetReaderEntry = "CreateInternetReaderDLL";
constexpr const char* kBXCreateGenericReaderEntry = "CreateGenericReaderDLL";

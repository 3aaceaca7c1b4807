// Feeds any bytes to the zip reader as an archive: reads the directory, judges
// every entry name in both modes (an accepted path must stay relative, without
// ".." or ":" parts) and expands the first entries into a bounded sink.
#include "BXZipEntryPath.h"
#include "BXZipReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition) {
        abort();
    }
}

void CheckRelative(const BXString& relative)
{
    const std::u16string_view text = relative.View();
    Require(!text.empty() && text.front() != u'\\' && text.back() != u'\\');
    Require(text.find(u':') == std::u16string_view::npos && text.find(u'/') == std::u16string_view::npos);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view part = text.substr(start, end - start);
        Require(!part.empty() && part != u"." && part != u"..");
        start = end + 1;
    }
}

// Stops an entry once it has given more than a bound, so one input stays fast.
class BoundedSink final : public BXArchiveSink {
public:
    bool Write(const void*, size_t count) override
    {
        m_total += count;
        return m_total <= (1u << 20);
    }

private:
    size_t m_total = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BXMemoryArchiveSource source(data, size);
    BXZipReader reader(source);
    BXString error;
    if (!reader.Open(&error)) {
        Require(!error.IsEmpty());
        return 0;
    }
    size_t expanded = 0;
    for (const BXZipReader::Entry& entry : reader.GetEntries()) {
        for (bool keep : {true, false}) {
            BXString relative;
            const BXZipEntryPath::Result result = BXZipEntryPath::Resolve(entry.name, keep, &relative);
            if (result == BXZipEntryPath::Result::File || result == BXZipEntryPath::Result::Folder)
                CheckRelative(relative);
            if (!keep)
                Require(result != BXZipEntryPath::Result::Folder);
        }
        if (expanded++ < 16) {
            BoundedSink sink;
            if (!reader.Expand(entry, sink, &error))
                Require(!error.IsEmpty());
        }
    }
    return 0;
}

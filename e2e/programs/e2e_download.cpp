// Drives the download layer for e2e/test_download.py and bench/download.py.
// Every command takes the reader library's path first and prints
// "name=value" lines (line breaks in values as \n):
//   load <reader> <source> <target> <mode> [--cancel-at N] [--no-pump] [--require-length] [--folder F]
//        [--post-xml TEXT] [--header LINE]
//        one CFileLoader load: result, status, cancelled, bytes, error, progress count, kind, log ids
//   helper <reader> <source> <target> <mode> [--cancel-at N]: CInternetHelper, prints code and target
//   size <reader> <address>: GetFileSize64 of the address
//   text <reader> <address>: ReadTextFile of the address
// Exits 0 when the command ran (whatever its result), 2 for bad arguments.
#include "BXDownloadHooks.h"
#include "BXFileChecks.h"
#include "BXTestTools.h"
#include "BXTextFile.h"
#include "CFileLoader.h"
#include "CInternetHelper.h"

#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Serves as both the progress sink and the cancel source, so the loader's own progress decides
// when cancelling starts: with --cancel-at 65536, IsCancelRequested stays false until a progress
// report brings m_done to 65536 or more.
class DriverCallbacks final : public IFileLoaderProgressCallback, public ICancelHelperCallback {
public:
    // A byte count from --cancel-at; -1 never cancels, and 0 cancels at the first check, since
    // m_done starts at 0 and 0 >= 0.
    int64_t m_cancelAt = -1;
    int64_t m_done = 0;
    int m_reports = 0;
    BXString m_kind;
    BXString m_lastText;

    // Stays empty when the loader never reports a start, and "kind=" is then printed with no
    // value.
    void OnFileLoaderStart(const BXString& kind, const BXString&) override { m_kind = kind; }
    void OnFileLoaderProgress(const BXString& text, int64_t done, int64_t) override
    {
        m_done = done;
        m_lastText = text;
        ++m_reports;
    }
    bool IsCancelRequested() override { return m_cancelAt >= 0 && m_done >= m_cancelAt; }
};

// Turns CR and LF into the two-character escapes so that each name=value pair stays on one output
// line.
void Print(const char* name, const BXString& value)
{
    BXString escaped = value;
    escaped.Replace(u"\r", u"\\r");
    escaped.Replace(u"\n", u"\\n");
    const auto utf8 = escaped.ToUtf8();
    std::printf("%s=%s\n", name, utf8.Get());
}

void Print(const char* name, int64_t value)
{
    std::printf("%s=%lld\n", name, static_cast<long long>(value));
}

// Joins the nonzero ids of the lines the test tools have logged, in log order and comma-separated,
// e.g. "log=12,40"; with none it prints "log=".
void PrintLogIds(BXTestTools& tools)
{
    BXString ids;
    for (const BXTestTools::Line& line : tools.Lines()) {
        if (line.id != 0) {
            if (!ids.IsEmpty())
                ids += u",";
            ids += BXString::FromInt(line.id);
        }
    }
    Print("log", ids);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Every command needs at least the command, the reader and the source; load and helper need
    // two more, checked further down.
    if (argc < 4) {
        std::fprintf(stderr, "usage: e2e_download load|helper|size|text <reader> <source> [...]\n");
        return 2;
    }
    const std::wstring command = argv[1];
    BXTestTools tools;
    // The product's temporary folder lies under its application-data folder.
    wchar_t appData[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    tools.m_applicationDataFolder = std::u16string(BXFromWide(appData)) + u"\\Brenix\\Cantora 23\\";
    // The hooks are installed from the reader path before any command runs, so all four commands
    // go through them.
    InstallDownloadHooks(BXString(BXFromWide(argv[2])));
    const BXString source(BXFromWide(argv[3]));

    // size and text return here, before option parsing, so any extra arguments they are given are
    // ignored.
    if (command == L"size") {
        Print("size", GetFileSize64(source));
        PrintLogIds(tools);
        return 0;
    }
    if (command == L"text") {
        BXString text;
        // text prints the text even when the read fails, as whatever ReadTextFile left in it.
        Print("result", BXTextFile::ReadTextFile(source, text) ? 1 : 0);
        Print("text", text);
        return 0;
    }
    if (argc < 6 || (command != L"load" && command != L"helper")) {
        std::fprintf(stderr, "load and helper need <target> <mode>\n");
        return 2;
    }
    BXString target(BXFromWide(argv[4]));
    // wcstol gives 0 for a mode that is not a number.
    const int32_t mode = int32_t(std::wcstol(argv[5], nullptr, 10));
    DriverCallbacks callbacks;
    bool pump = true;
    bool requireLength = false;
    BXString folder;
    BXString postXml;
    BXString headerLines;
    // An option that needs a value but comes last falls through to "unknown option" and exits 2; a
    // repeated option keeps its last value.
    for (int i = 6; i < argc; ++i) {
        const std::wstring option = argv[i];
        if (option == L"--cancel-at" && i + 1 < argc) {
            callbacks.m_cancelAt = std::wcstoll(argv[++i], nullptr, 10);
        } else if (option == L"--no-pump") {
            pump = false;
        } else if (option == L"--require-length") {
            requireLength = true;
        } else if (option == L"--post-xml" && i + 1 < argc) {
            postXml = BXString(BXFromWide(argv[++i]));
        } else if (option == L"--header" && i + 1 < argc) {
            headerLines = BXString(BXFromWide(argv[++i]));
        } else if (option == L"--folder" && i + 1 < argc) {
            folder = BXString(BXFromWide(argv[++i]));
        } else {
            std::fprintf(stderr, "unknown option\n");
            return 2;
        }
    }

    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    ::QueryPerformanceFrequency(&frequency);
    // helper uses only --cancel-at: the pump, length, POST, header and folder options are parsed
    // but never reach CInternetHelper.
    if (command == L"helper") {
        CInternetHelper helper;
        helper.GetLoader().SetProgressCallback(&callbacks);
        helper.SetCancelCallback(&callbacks);
        const int32_t code = helper.Download(source, target, mode);
        Print("code", code);
        Print("target", target);
        Print("error", helper.GetLoader().GetError());
        PrintLogIds(tools);
        return 0;
    }
    CFileLoader loader;
    loader.SetProgressCallback(&callbacks);
    loader.SetCancelCallback(&callbacks);
    loader.SetPumpMessages(pump);
    loader.SetRequireContentLength(requireLength);
    loader.SetPostXml(postXml);
    loader.SetHeaderLines(headerLines);
    // The target folder is set only for a non-empty --folder; otherwise the loader keeps its own.
    if (!folder.IsEmpty())
        loader.SetTargetFolder(folder);
    ::QueryPerformanceCounter(&start);
    const bool loaded = loader.Load(source, target, mode);
    ::QueryPerformanceCounter(&end);
    Print("result", loaded ? 1 : 0);
    Print("status", loader.GetStatusCode());
    Print("cancelled", loader.WasCancelled() ? 1 : 0);
    Print("bytes", loader.GetBytesWritten());
    Print("error", loader.GetError());
    Print("progress", callbacks.m_reports);
    Print("progress_text", callbacks.m_lastText);
    Print("kind", callbacks.m_kind);
    Print("target", target);
    // Multiplying before dividing keeps sub-millisecond precision: 25,000 ticks at a frequency of
    // 10,000,000 give 25,000 × 1,000,000 / 10,000,000 = 2500 µs.
    Print("elapsed_us", (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart);
    PrintLogIds(tools);
    return 0;
}

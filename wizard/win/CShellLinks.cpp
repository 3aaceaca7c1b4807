/*
 * Writes .lnk files through the shell link COM class, using IShellLinkW and falling back to
 * IShellLinkA only when the factory cannot supply the Unicode interface. One template fills either
 * interface, so both paths make the same calls in the same order: path, empty description,
 * arguments, optional icon, then a save through IPersistFile. Before the ANSI path writes
 * anything, every string must survive a round trip through the factory's code page; otherwise the
 * call returns E_INVALIDARG and creates no file. Each failing step is logged with its name and
 * HRESULT by one helper, which also hands that HRESULT back as the result.
 */
#include "CShellLinks.h"

#include "BXComPtr.h"
#include "BXFileChecks.h"
#include "BXLog.h"

#include <objbase.h>
#include <shobjidl.h>

#include <string>

namespace {

// Converts text for the ANSI interface; false when a character has no exact
// form in the code page (a replacement or best-fit character would name another file).
bool ToCodePage(const BXString& text, UINT codePage, std::string& out)
{
    out.clear();
    // Empty text converts to an empty string and counts as exact, so an empty icon or argument
    // list always passes.
    if (text.IsEmpty())
        return true;
    // UTF-7 and UTF-8 accept neither WC_NO_BEST_FIT_CHARS nor a used-default pointer in
    // WideCharToMultiByte, so for them both are left out and only the round trip below decides.
    const bool utf = codePage == CP_UTF8 || codePage == CP_UTF7;
    const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = utf ? nullptr : &usedDefault;
    // The first call only measures; a size of zero or less means the conversion itself failed.
    const int size =
        ::WideCharToMultiByte(codePage, flags, BXWide(text), text.GetLength(), nullptr, 0, nullptr, usedDefaultOut);
    if (size <= 0)
        return false;
    out.resize(size_t(size));
    // A second call that writes a different length, or reports that it used the default character,
    // refuses the text.
    if (::WideCharToMultiByte(codePage, flags, BXWide(text), text.GetLength(), out.data(), size, nullptr,
                              usedDefaultOut) != size ||
        usedDefault)
        return false;
    // The way back must give the same text: some code pages map without using the default character.
    const int back = ::MultiByteToWideChar(codePage, 0, out.data(), size, nullptr, 0);
    // A different count of wide characters on the way back already proves the text changed, so the
    // content comparison is not needed.
    if (back != text.GetLength())
        return false;
    std::wstring wide(size_t(back), L'\0');
    ::MultiByteToWideChar(codePage, 0, out.data(), size, wide.data(), back);
    // Compares exactly the original length against the text rebuilt from the converted bytes.
    return wide.compare(0, wide.size(), BXWide(text), size_t(text.GetLength())) == 0;
}

// Logs which step failed for which link, with the HRESULT as an unsigned number, and passes hr
// through so callers can write return Fail(...).
HRESULT Fail(const BXString& link, const BXChar* step, HRESULT hr)
{
    BXLog(BXLogId::ShellLinkFailed, link, step, uint32_t(hr));
    return hr;
}

// Fills a link object and saves it. Strings are already in the form the interface takes.
template <typename Link, typename Text>
HRESULT FillAndSave(Link* shellLink, const BXString& link, const Text& target, const Text& arguments, const Text* icon,
                    const Text& empty)
{
    HRESULT hr = shellLink->SetPath(target.c_str());
    if (FAILED(hr))
        return Fail(link, u"SetPath", hr);
    shellLink->SetDescription(empty.c_str());
    hr = shellLink->SetArguments(arguments.c_str());
    if (FAILED(hr))
        return Fail(link, u"SetArguments", hr);
    // Callers pass null for an empty icon string, so SetIconLocation is never called with empty
    // text.
    if (icon != nullptr) {
        hr = shellLink->SetIconLocation(icon->c_str(), 0);
        if (FAILED(hr))
            return Fail(link, u"SetIconLocation", hr);
    }
    BXComPtr<IPersistFile> file;
    hr = shellLink->QueryInterface(__uuidof(IPersistFile), file.PutVoid());
    if (FAILED(hr))
        return Fail(link, u"QueryInterface(IPersistFile)", hr);
    // The file is written only here, so a failure at any earlier step leaves no link on disk.
    hr = file->Save(BXWide(link), TRUE);
    if (FAILED(hr))
        return Fail(link, u"IPersistFile::Save", hr);
    return hr;
}

} // namespace

// The default factory creates CLSID_ShellLink in process; ansiCodePage keeps its default CP_ACP.
CShellLinkFactory DefaultShellLinkFactory()
{
    CShellLinkFactory factory;
    factory.create = [](REFIID riid, void** object) {
        return ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, riid, object);
    };
    return factory;
}

HRESULT CreateShellLink(const BXString& target, const BXString& link, const BXString& arguments, const BXString& icon,
                        const CShellLinkFactory& factory)
{
    HRESULT hr = E_NOINTERFACE;
    {
        // The inner block releases the Unicode pointer before the ANSI attempt; hr carries the
        // creation result out for the fallback log.
        BXComPtr<IShellLinkW> wide;
        hr = factory.create(__uuidof(IShellLinkW), wide.PutVoid());
        // A success code with a null pointer counts as not having the interface and also falls
        // back.
        if (SUCCEEDED(hr) && wide) {
            const std::wstring wideIcon(BXWide(icon));
            hr = FillAndSave(wide.Get(), link, std::wstring(BXWide(target)), std::wstring(BXWide(arguments)),
                             icon.IsEmpty() ? nullptr : &wideIcon, std::wstring());
            if (SUCCEEDED(hr))
                BXLog(BXLogId::ShellLinkCreated, link, target, arguments, icon, u"IShellLinkW");
            // Once the Unicode object exists, its result is final: a failed SetPath or Save there
            // never retries through the ANSI interface.
            return hr;
        }
    }
    BXLog(BXLogId::ShellLinkAnsiFallback, uint32_t(hr));
    BXComPtr<IShellLinkA> narrow;
    hr = factory.create(__uuidof(IShellLinkA), narrow.PutVoid());
    if (FAILED(hr) || !narrow)
        return Fail(link, u"creating the shell link object", FAILED(hr) ? hr : E_NOINTERFACE);
    std::string ansiTarget, ansiArguments, ansiIcon;
    // Target, arguments and icon are checked in that order. The first one the code page cannot
    // hold stops the call before FillAndSave, so no file is written.
    for (auto [text, out] : {std::pair{&target, &ansiTarget}, {&arguments, &ansiArguments}, {&icon, &ansiIcon}}) {
        if (!ToCodePage(*text, factory.ansiCodePage, *out)) {
            BXLog(BXLogId::ShellLinkLossy, link, *text, int32_t(factory.ansiCodePage));
            return E_INVALIDARG;
        }
    }
    hr =
        FillAndSave(narrow.Get(), link, ansiTarget, ansiArguments, icon.IsEmpty() ? nullptr : &ansiIcon, std::string());
    if (SUCCEEDED(hr))
        BXLog(BXLogId::ShellLinkCreated, link, target, arguments, icon, u"IShellLinkA");
    return hr;
}

bool CreateShortcutIfTargetExists(const BXString& link, const BXString& target, const BXString& arguments,
                                  const BXString& icon)
{
    // Checked first, so a missing target leaves no link; the tests show that a folder with the
    // target's name fails here too.
    if (!FileExists(target)) {
        BXLog(BXLogId::ShortcutTargetMissing, link, target);
        return false;
    }
    // Any HRESULT success code counts as written.
    return SUCCEEDED(CreateShellLink(target, link, arguments, icon));
}

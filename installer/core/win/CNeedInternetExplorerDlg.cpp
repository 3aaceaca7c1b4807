/*
 * Decides whether the system browser is usable and tells the user when it is not. The installed
 * version comes from the registry and the minimum from the product keys, both packed by
 * ParseVersion64 so they can be compared. ShowNeedInternetExplorer shows a box through the dialog
 * service while that service answers from a list, and otherwise runs the popup modally. In both
 * cases, choosing Download calls the replaceable opener with kBrowserDownloadAddress.
 */
#include "CNeedInternetExplorerDlg.h"

#include "BXRegKey.h"
#include "BXSystemFacts.h"
#include "BXVersion64.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "BXLog.h"
#include "BXSkinAccess.h"
#include "IBXTools.h"

#include <shellapi.h>

#include <objbase.h>

namespace {

// The system's web browser control.
constexpr CLSID kBrowserControlClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

} // namespace

bool CanCreateBrowserControl()
{
    return BXSystemFacts().CanCreateComObject(kBrowserControlClass);
}

BXString GetInstalledBrowserVersionText()
{
    BXString version(u"1.0.0.0");
    BXRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Internet Explorer", KEY_QUERY_VALUE))
        key.ReadString(u"Version", version);
    return version;
}

uint64_t GetInstalledBrowserVersion()
{
    return ParseVersion64(GetInstalledBrowserVersionText());
}

uint64_t GetMinimumBrowserVersion()
{
    return ParseVersion64(GetProductKeyText(u"/*/SpecialFeatures/MinIEVersion", u"5.0.0.0"));
}

namespace {

constexpr int32_t kIconSide = 32;
constexpr int32_t kIconGap = 12;

// The ShellExecuteW result is cast to an integer only for the log; values above 32 mean the open
// succeeded.
void OpenWithShell(const BXString& address)
{
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", address.W(), nullptr, nullptr, SW_SHOWNORMAL);
    BXLog(BXLogId::BrowserDownloadOpened, address, int32_t(reinterpret_cast<intptr_t>(result)));
}

// Replaced through SetOpener in tests; passing null restores this one.
CNeedInternetExplorerDlg::Opener g_opener = &OpenWithShell;

BXString NoticeText()
{
    return Translate(u"Install Wizard did not detect a new enough version of Microsoft Internet Explorer.  Setup "
                     u"cannot continue.");
}

BXString AdviceText()
{
    return Translate(u"Click on 'Download' to download and install the latest version of Internet Explorer.  "
                     u"Please re-run setup after installing Internet Explorer.");
}

} // namespace

// The control check and the installed version are taken once, when the dialog is built.
CNeedInternetExplorerDlg::CNeedInternetExplorerDlg()
    : BXFixedSizeOkCancelPopupWnd(SIZE{BXScale(420), BXScale(170)}), m_controlCreated(CanCreateBrowserControl()),
      m_installedVersion(GetInstalledBrowserVersion())
{
}

void CNeedInternetExplorerDlg::SetOpener(Opener opener)
{
    g_opener = opener != nullptr ? opener : &OpenWithShell;
}

void CNeedInternetExplorerDlg::OnCreate()
{
    BXFixedSizeOkCancelPopupWnd::OnCreate();
    SetText(Translate(u"Internet Explorer Warning"));
    GetOkButton()->SetText(Translate(u"Download"));
    GetCancelButton()->SetText(Translate(u"Quit Setup"));
    m_message = CreateStatic(NoticeText());
    m_advice = CreateStatic(AdviceText());
    Layout(GetRect());
}

void CNeedInternetExplorerDlg::Layout(const RECT& rect)
{
    BXFixedSizeOkCancelPopupWnd::Layout(rect);
    RECT text = GetContentRect();
    // The text column starts right of the icon that PaintBackground draws: at 100% scale, 32 + 12
    // = 44 pixels in from the content edge.
    text.left += BXScale(kIconSide + kIconGap);
    LONG y = text.top;
    // Each static gets the height it prefers at the column width, and the next one starts one gap
    // below it. A missing control is skipped without leaving space.
    for (BXStatic* control : {m_message.Get(), m_advice.Get()}) {
        if (control == nullptr)
            continue;
        const int32_t height = control->GetPreferredSize(text.right - text.left).cy;
        control->SetWindowPos(RECT{text.left, y, text.right, y + height}, 0);
        y += height + BXScale(kIconGap);
    }
}

void CNeedInternetExplorerDlg::PaintBackground(HDC dc, const RECT& client)
{
    BXFixedSizeOkCancelPopupWnd::PaintBackground(dc, client);
    const RECT content = GetContentRect();
    const int32_t side = BXScale(kIconSide);
    ::DrawIconEx(dc, content.left, content.top, ::LoadIconW(nullptr, IDI_WARNING), side, side, 0, nullptr, DI_NORMAL);
}

void CNeedInternetExplorerDlg::OnOK()
{
    // Download opens the page first and then ends the dialog with kResultFinish.
    g_opener(BXString(kBrowserDownloadAddress));
    EndModal(kResultFinish);
}

void ShowNeedInternetExplorer()
{
    IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs);
    // Answer-list runs get a box with button value 1, a default and escape answer of 2, and the
    // two labels. An answer of 1, the first label, opens the download page.
    if (dialogs != nullptr && dialogs->IsAnswerListActive()) {
        const BXString download = Translate(u"Download");
        const BXString quit = Translate(u"Quit Setup");
        const BXChar* labels[] = {download.GetString(), quit.GetString()};
        const BXString text = NoticeText() + u"\r\n\r\n" + AdviceText();
        const BXString title = Translate(u"Internet Explorer Warning");
        const BXMessageBoxInfo info{nullptr, title.GetString(), text.GetString(), 1, 0, 2, 2, labels, 2};
        if (dialogs->ShowMessageBox(&info) == 1)
            g_opener(BXString(kBrowserDownloadAddress));
        return;
    }
    // The popup's result is not used; the opener runs from OnOK.
    CNeedInternetExplorerDlg dialog;
    dialog.DoModal(nullptr);
}

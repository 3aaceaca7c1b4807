/*
 * A path entry made of an edit child and a "Browse" button side by side on one row. Until OnCreate
 * makes the children, GetPath and SetPath work on m_initialPath; once they exist, both go to the
 * edit's text. Browse asks the tools component's folder picker, starting at the current path, and
 * works only in folder mode. Layout puts the button at its preferred width on the right edge and
 * gives the rest, less a scaled gap, to the edit.
 */
#include "BXFilenameWnd.h"

#include "BXButton.h"
#include "BXFilenameEdit.h"
#include "BXSkinAccess.h"
#include "BXTranslate.h"

#include <algorithm>

namespace {
constexpr int32_t kGap = 8; // device-independent pixels between the edit part and the button
}

BXFilenameWnd::BXFilenameWnd(const BXString& path, int32_t mode) : m_mode(mode), m_initialPath(path) {}

void BXFilenameWnd::OnCreate()
{
    BXControlWnd::OnCreate();
    // A second OnCreate must not make a second edit and button, so it stops once the edit exists.
    if (m_edit.Get() != nullptr)
        return;
    m_edit = CreateChild<BXFilenameEdit>(m_initialPath).Get();
    m_browse = CreateChild<BXButton>(BXTranslate(BXString(u"Browse"))).Get();
    m_browse->OnEvent<&BXFilenameWnd::OnBrowseClicked>(kClickEvent, this);
    Layout(m_rect);
}

BXString BXFilenameWnd::GetPath() const
{
    return m_edit.Get() != nullptr ? m_edit->GetText() : m_initialPath;
}

void BXFilenameWnd::SetPath(const BXString& path)
{
    if (m_edit.Get() != nullptr)
        m_edit->SetText(path);
    else
        m_initialPath = path;
}

bool BXFilenameWnd::Browse()
{
    IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs);
    // Only folder mode has a picker here; other modes, or a missing tools service, return false
    // and leave the path unchanged.
    if (dialogs == nullptr || m_mode != kModeFolder)
        return false;
    const BXString title = BXTranslate(BXString(u"Select Path"));
    const BXString start = GetPath();
    BXString folder;
    BXDllStringRef answer(folder);
    // A cancelled picker or an empty answer leaves the path as it was.
    if (!dialogs->PickFolder(GetHostHwnd(), title.GetString(), start.GetString(), &answer) || folder.IsEmpty())
        return false;
    SetPath(folder);
    return true;
}

void BXFilenameWnd::OnBrowseClicked()
{
    Browse();
}

void BXFilenameWnd::Layout(const RECT& rect)
{
    if (m_edit.Get() == nullptr)
        return;
    // The button is capped at the row width: with a preferred width of 80 on a 60-wide row the
    // button takes all 60 and the edit gets none.
    const int32_t buttonWidth = std::min<int32_t>(m_browse->GetPreferredSize(-1).cx, rect.right - rect.left);
    const RECT button{rect.right - buttonWidth, rect.top, rect.right, rect.bottom};
    // The max keeps the edit's right edge from passing its left edge when the gap does not fit,
    // giving a zero-width edit rather than a negative one.
    const RECT edit{rect.left, rect.top, std::max<int32_t>(rect.left, button.left - BXScale(kGap)), rect.bottom};
    m_edit->SetWindowPos(edit, 0);
    m_browse->SetWindowPos(button, 0);
}

SIZE BXFilenameWnd::GetPreferredSize(int32_t width)
{
    (void)width;
    int32_t height = BXGetStandardControlHeight();
    if (m_edit.Get() != nullptr)
        height = std::max<int32_t>(height, m_edit->GetPreferredSize(-1).cy);
    // The width is left open (-1); the height is the larger of the standard control height and the
    // edit's own preferred height.
    return SIZE{-1, height};
}

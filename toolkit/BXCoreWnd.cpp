/*
 * Implements the shared window base. Deletion goes through a destroying operator delete, so the
 * delete probes hear of it before any destructor runs. Each state setter acts only on a real
 * change, then invalidates and raises an accessible event. Host calls climb the parent chain and
 * return false or null where no parent answers.
 */
#include "BXCoreWnd.h"

#include <algorithm>

void BXCoreWnd::operator delete(BXCoreWnd* window, std::destroying_delete_t)
{
    window->NotifyDeleteProbes();
    // Taken before the destructor runs: it gives the start of the most-derived object, the address
    // the allocation returned, which may differ from this base under multiple inheritance.
    void* storage = dynamic_cast<void*>(window);
    // The destructor is virtual, so this runs the whole chain from the most-derived class down.
    window->~BXCoreWnd();
    ::operator delete(storage);
}

BXCoreWnd::~BXCoreWnd()
{
    // Probes registered during the teardown, or all of them for an object
    // that was not deleted through operator delete.
    NotifyDeleteProbes();
    if (m_parent != nullptr)
        m_parent->OnChildDestroyed(this);
}

void BXCoreWnd::NotifyDeleteProbes()
{
    // A probe may unregister another from inside its notice.
    while (!m_probes.empty()) {
        // Popped before the notice, so a probe is told only once, and the loop still ends if the
        // notice removes other probes.
        IBXWndDeleteProbe* probe = m_probes.back();
        m_probes.pop_back();
        probe->OnWindowDeleted(this);
    }
}

void BXCoreWnd::AddDeleteProbe(IBXWndDeleteProbe* probe)
{
    // Null and duplicate probes are ignored, so each probe is told at most once.
    if (probe != nullptr && std::find(m_probes.begin(), m_probes.end(), probe) == m_probes.end())
        m_probes.push_back(probe);
}

void BXCoreWnd::RemoveDeleteProbe(IBXWndDeleteProbe* probe)
{
    m_probes.erase(std::remove(m_probes.begin(), m_probes.end(), probe), m_probes.end());
}

void BXCoreWnd::SetWindowPos(const RECT& rect, uint32_t flags)
{
    const bool changed = !::EqualRect(&rect, &m_rect);
    if (changed) {
        // Called before and after the move, so both the old and the new rectangle are repainted.
        Invalidate();
        m_rect = rect;
        Layout(m_rect);
        Invalidate();
    }
    if ((flags & SWP_SHOWWINDOW) != 0)
        Show(true);
    else if ((flags & SWP_HIDEWINDOW) != 0)
        Show(false);
}

void BXCoreWnd::Show(bool show)
{
    if (m_visible == show)
        return;
    // The same pair of calls is made around the flag change, so the area is repainted on both hide
    // and show.
    Invalidate();
    m_visible = show;
    Invalidate();
    if (m_parent != nullptr)
        m_parent->OnChildVisibilityChanged(this);
    // The host's list of items changed.
    NotifyAccessibleEvent(EVENT_OBJECT_REORDER);
}

void BXCoreWnd::Enable(bool enable)
{
    if (m_enabled == enable)
        return;
    m_enabled = enable;
    Invalidate();
    NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE);
}

void BXCoreWnd::SetText(const BXString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    Invalidate();
    NotifyAccessibleEvent(EVENT_OBJECT_NAMECHANGE);
}

bool BXCoreWnd::SetTimer(uint32_t timerId, uint32_t periodMs)
{
    return HostSetControlTimer(this, timerId, periodMs);
}

bool BXCoreWnd::KillTimer(uint32_t timerId)
{
    return HostKillControlTimer(this, timerId);
}

void BXCoreWnd::Invalidate(const RECT* rect)
{
    // With no rect the whole own rectangle is used; with no parent nothing is invalidated.
    if (m_parent != nullptr)
        m_parent->Invalidate(rect != nullptr ? rect : &m_rect);
}

bool BXCoreWnd::HostSetControlTimer(BXWnd* control, uint32_t timerId, uint32_t periodMs)
{
    return m_parent != nullptr && m_parent->HostSetControlTimer(control, timerId, periodMs);
}

bool BXCoreWnd::HostKillControlTimer(BXWnd* control, uint32_t timerId)
{
    return m_parent != nullptr && m_parent->HostKillControlTimer(control, timerId);
}

void BXCoreWnd::HostSetFocus(BXWnd* control)
{
    if (m_parent != nullptr)
        m_parent->HostSetFocus(control);
}

BXWnd* BXCoreWnd::HostGetFocus() const
{
    return m_parent != nullptr ? m_parent->HostGetFocus() : nullptr;
}

void BXCoreWnd::HostSetCapture(BXWnd* control)
{
    if (m_parent != nullptr)
        m_parent->HostSetCapture(control);
}

void BXCoreWnd::HostReleaseCapture(BXWnd* control)
{
    if (m_parent != nullptr)
        m_parent->HostReleaseCapture(control);
}

BXWnd* BXCoreWnd::HostGetCapture() const
{
    return m_parent != nullptr ? m_parent->HostGetCapture() : nullptr;
}

void BXCoreWnd::HostNotifyAccessibleEvent(BXWnd* control, uint32_t event)
{
    if (m_parent != nullptr)
        m_parent->HostNotifyAccessibleEvent(control, event);
}

bool BXCoreWnd::IsAncestorOf(const BXWnd* window) const
{
    // Starts at window itself, so the object counts as its own ancestor; a null window gives
    // false.
    for (const BXWnd* w = window; w != nullptr; w = w->GetParent()) {
        if (w == this)
            return true;
    }
    return false;
}

// First concrete layer: parent and owner links, the stored rectangle, text,
// style, enable and show state, and the delete probes. Deleting the object
// tells every probe before any destructor runs, so weak pointers read null
// before any part of it goes (an object not on the heap tells them here).
// Host services go up the parent chain until a window with a handle answers.
#pragma once

#include "BXDeleteProbe.h"
#include "BXWnd.h"

#include <cstddef>
#include <new>

class BXCoreWnd : public BXWnd, public BXDeleteProbeHost {
public:
    BXCoreWnd() = default;
    ~BXCoreWnd() override;
    BX_RUNTIME_CLASS(BXCoreWnd, BXWnd)

    // Deleting runs here before any destructor: the probes hear of it while
    // the whole object still stands. The plain pair serves the allocation
    // and a constructor that throws.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* storage) noexcept { ::operator delete(storage); }
    static void operator delete(BXCoreWnd* window, std::destroying_delete_t);

    void AddDeleteProbe(IBXWndDeleteProbe* probe) override;
    void RemoveDeleteProbe(IBXWndDeleteProbe* probe) override;

    RECT GetRect() const override { return m_rect; }
    void SetWindowPos(const RECT& rect, uint32_t flags) override;
    bool IsVisible() const override { return m_visible; }
    void Show(bool show) override;
    bool IsEnabled() const override { return m_enabled; }
    void Enable(bool enable) override;
    BXString GetText() const override { return m_text; }
    void SetText(const BXString& text) override;
    uint32_t GetStyle() const override { return m_style; }
    void SetStyle(uint32_t style) override { m_style = style; }
    BXWnd* GetParent() const override { return m_parent; }
    BXWnd* GetOwner() const override { return m_owner; }
    void SetOwner(BXWnd* owner) { m_owner = owner; }
    HWND GetHostHwnd() const override { return m_parent != nullptr ? m_parent->GetHostHwnd() : nullptr; }
    void DetachFromParent() override { m_parent = nullptr; }

    bool SetTimer(uint32_t timerId, uint32_t periodMs) override;
    bool KillTimer(uint32_t timerId) override;

    void Invalidate(const RECT* rect = nullptr) override;
    bool HostSetControlTimer(BXWnd* control, uint32_t timerId, uint32_t periodMs) override;
    bool HostKillControlTimer(BXWnd* control, uint32_t timerId) override;
    void HostSetFocus(BXWnd* control) override;
    BXWnd* HostGetFocus() const override;
    void HostSetCapture(BXWnd* control) override;
    void HostReleaseCapture(BXWnd* control) override;
    BXWnd* HostGetCapture() const override;
    void HostNotifyAccessibleEvent(BXWnd* control, uint32_t event) override;

    // Whether the object is an ancestor of (or is) window.
    bool IsAncestorOf(const BXWnd* window) const;

protected:
    BXWnd* m_parent = nullptr;
    BXWnd* m_owner = nullptr;
    RECT m_rect{};
    bool m_visible = true;
    bool m_enabled = true;
    uint32_t m_style = 0;
    BXString m_text;

private:
    void NotifyDeleteProbes();

    std::vector<IBXWndDeleteProbe*> m_probes;
};

// The IAccessible a host window of windowless controls hands out for its
// client area: the window itself (answered by the system's standard object)
// with the items of BXAccessibleTree as simple children. It holds the host
// weakly: once the host or its window is gone every call answers
// CO_E_OBJNOTCONNECTED, and a
// child id that no longer names an item answers E_INVALIDARG. Default actions
// run later from the host's message loop, so a caller in another process is
// never held by a modal loop the action starts. UI thread (the host's STA).
#pragma once

#include "BXAccessibleObject.h"
#include "BXComPtr.h"
#include "BXWndPtr.h"

class BXDrawWnd;

class BXAccessible final : public BXAccessibleObject {
public:
    BXAccessible(BXDrawWnd* host, BXComPtr<IAccessible> standard);

    // The object of host's current window, with one reference the caller owns.
    static BXAccessible* Create(BXDrawWnd* host);
    // The window it was made for; a host shown again in a new window needs a new object.
    HWND GetHwnd() const { return m_hwnd; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~BXAccessible() override = default;
    HRESULT CheckChild(const VARIANT& child) const override;
    // The host is there, still in the window the object was made for.
    bool IsConnected() const;
    // S_OK with the item (null for the window itself), or the error to answer.
    HRESULT Resolve(const VARIANT& child, BXWnd** control) const;

    BXTypedWndPtr<BXDrawWnd> m_host;
    HWND m_hwnd;
    BXComPtr<IAccessible> m_standard;
};

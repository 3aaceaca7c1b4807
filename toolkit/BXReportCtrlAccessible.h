// The IAccessible of a report control: an outline whose simple children are
// its items as outline items, depth first over the whole tree (child id n is
// the n-th item; items in collapsed branches are invisible). Names are the
// item texts, the value is the depth level from 1, states tell checked,
// mixed (partly checked), expanded or collapsed, selected and focused, and
// the default action toggles the check. It holds the control weakly: once
// the control is gone every call answers CO_E_OBJNOTCONNECTED. UI thread.
#pragma once

#include "BXAccessibleObject.h"
#include "BXWndPtr.h"

class BXReportCtrl;
class BXReportCtrlItem;

class BXReportCtrlAccessible final : public BXAccessibleObject {
public:
    explicit BXReportCtrlAccessible(BXReportCtrl* control);

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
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
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    // What a child id names: the control and the item (null for the outline itself).
    struct CTarget {
        BXReportCtrl* control = nullptr;
        BXReportCtrlItem* item = nullptr;
    };

    ~BXReportCtrlAccessible() override = default;
    // The control while it and its host window are there, otherwise null.
    BXReportCtrl* Connected() const;
    // S_OK with what child names, or the error to answer.
    HRESULT Resolve(const VARIANT& child, CTarget& target) const;
    // Clears out and finds the connected control: the opening of every call that names no child.
    template <class Out> HRESULT Open(Out* out, BXReportCtrl** control) const
    {
        if (const HRESULT cleared = ClearOut(out); FAILED(cleared))
            return cleared;
        *control = Connected();
        return *control != nullptr ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    // Clears out and resolves child: the opening of every call that reads a child.
    template <class Out> HRESULT Prepare(const VARIANT& child, Out* out, CTarget& target) const
    {
        const HRESULT cleared = ClearOut(out);
        return FAILED(cleared) ? cleared : Resolve(child, target);
    }

    BXTypedWndPtr<BXReportCtrl> m_control;
};

/*
 * Gives the toolkit's accessible objects their shared COM behaviour. The reference count starts at
 * one and the object deletes itself when the count reaches zero. IDispatch reports no type
 * information. Description, help, help topic, shortcut and renaming give fixed answers, but each
 * first runs the virtual CheckChild, so an unknown or disconnected child gets the derived class's
 * error instead. Derived objects fill their out parameters with the static ReturnText, SetChildId
 * and ClearOut helpers.
 */
#include "BXAccessibleObject.h"

HRESULT BXAccessibleObject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IDispatch and IUnknown are both answered with the IAccessible pointer, which derives from
    // them. Every successful query therefore hands out the same identity pointer.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG BXAccessibleObject::AddRef()
{
    return ULONG(::InterlockedIncrement(&m_references));
}

ULONG BXAccessibleObject::Release()
{
    const LONG left = ::InterlockedDecrement(&m_references);
    // The object must have been created with new. Its creator holds the first reference because
    // the count starts at one.
    if (left == 0)
        delete this;
    // Returns the local copy so that no member is touched after delete.
    return ULONG(left);
}

HRESULT BXAccessibleObject::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT BXAccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT BXAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT BXAccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT BXAccessibleObject::CheckChild(const VARIANT&) const
{
    return S_OK;
}

HRESULT BXAccessibleObject::NoText(const VARIANT& child, BSTR* out) const
{
    // The out parameter is cleared before the child check, so *out is null even when that check
    // fails.
    if (const HRESULT cleared = ClearOut(out); FAILED(cleared))
        return cleared;
    const HRESULT checked = CheckChild(child);
    // S_FALSE means "nothing to tell" for a known child, not an error.
    return FAILED(checked) ? checked : S_FALSE;
}

HRESULT BXAccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    return NoText(child, description);
}

HRESULT BXAccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    return NoText(child, help);
}

HRESULT BXAccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    // Both are optional here.
    ClearOut(file);
    // When topic is given it becomes 0 whatever the child check answers.
    ClearOut(topic);
    const HRESULT checked = CheckChild(child);
    return FAILED(checked) ? checked : S_FALSE;
}

HRESULT BXAccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return NoText(child, shortcut);
}

HRESULT BXAccessibleObject::put_accName(VARIANT child, BSTR)
{
    const HRESULT checked = CheckChild(child);
    // A known child still refuses renaming with DISP_E_MEMBERNOTFOUND.
    return FAILED(checked) ? checked : DISP_E_MEMBERNOTFOUND;
}

HRESULT BXAccessibleObject::ReturnText(const BXString& text, BSTR* out)
{
    // On empty text, *out is neither checked nor written, so the caller must have cleared it
    // first, for example with ClearOut.
    if (text.IsEmpty())
        return S_FALSE;
    *out = ::SysAllocString(text.W());
    // SysAllocString returns null when allocation fails.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void BXAccessibleObject::SetChildId(VARIANT* out, long id)
{
    out->vt = VT_I4;
    out->lVal = id;
}

HRESULT BXAccessibleObject::ClearOut(BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return S_OK;
}

HRESULT BXAccessibleObject::ClearOut(VARIANT* out)
{
    if (out == nullptr)
        return E_POINTER;
    ::VariantInit(out);
    return S_OK;
}

HRESULT BXAccessibleObject::ClearOut(IDispatch** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return S_OK;
}

HRESULT BXAccessibleObject::ClearOut(long* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = 0;
    return S_OK;
}

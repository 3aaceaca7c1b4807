// Base of the toolkit's IAccessible objects: reference count, an IDispatch
// without type information, and the answers for what no object of ours tells
// (help, help topic, shortcut, description, renaming). Derived objects say how
// a child id is checked before those answers. UI thread.
#pragma once

#include "BXString.h"

#include <oleacc.h>

class BXAccessibleObject : public IAccessible {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final;
    ULONG STDMETHODCALLTYPE AddRef() final;
    ULONG STDMETHODCALLTYPE Release() final;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) final;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) final;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) final;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) final;

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) final;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) final;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) final;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;

protected:
    BXAccessibleObject() = default;
    virtual ~BXAccessibleObject() = default;
    BXAccessibleObject(const BXAccessibleObject&) = delete;
    BXAccessibleObject& operator=(const BXAccessibleObject&) = delete;

    // S_OK when the answers above may be given for child, or the error to answer
    // instead. By default every child gets them.
    virtual HRESULT CheckChild(const VARIANT& child) const;

    // S_FALSE for an empty text, which callers read as "nothing to tell".
    static HRESULT ReturnText(const BXString& text, BSTR* out);
    static void SetChildId(VARIANT* out, long id);
    // E_POINTER for a missing out parameter; otherwise clears it and answers S_OK.
    static HRESULT ClearOut(BSTR* out);
    static HRESULT ClearOut(VARIANT* out);
    static HRESULT ClearOut(IDispatch** out);
    static HRESULT ClearOut(long* out);

private:
    // The answer of a text no object of ours gives.
    HRESULT NoText(const VARIANT& child, BSTR* out) const;

    LONG m_references = 1;
};

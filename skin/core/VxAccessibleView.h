#pragma once

#include "platform/ComRef.h"
#include "skin/core/VxElementRegistry.h"

#include <oleacc.h>
#include <windows.h>

class CVxKeyboardFocus;
class CVxWindow;
class IVxViewSite;

// Posted to the view to click an element for a screen reader (wParam: the
// element's handle): the click runs from the view's message loop, so that
// accDoDefaultAction returns at once even when the click opens a window.
constexpr UINT VXM_DODEFAULTACTION = WM_USER + 100;
// Posted to the view when its visible elements may have changed: screen
// readers hear of it once the changes in the queue are done.
constexpr UINT VXM_ACCESSIBLECHILDREN = WM_USER + 101;

// The accessible object of a view's client area. The system's standard
// object answers for the view window itself (parent, window name, location,
// client role; an alert's view is a dialog described by its texts instead);
// the view's visible elements with a role are its simple
// children, numbered from 1 in layout order, with their role, name, state,
// location and default action. It reaches the view through the view's site
// and keyboard focus until the view disconnects it; after that every call
// fails with RPC_E_DISCONNECTED while screen readers still hold references.
class CVxAccessibleView final : public IAccessible
{
public:
    // A new object with one reference; null, with the reason in 'result',
    // when the standard object for the view could not be made.
    static CVxAccessibleView* Create(IVxViewSite& site, CVxKeyboardFocus& focus, HRESULT& result);
    CVxAccessibleView(const CVxAccessibleView&) = delete;
    CVxAccessibleView& operator=(const CVxAccessibleView&) = delete;

    // Forgets the view; releases the standard object.
    void Disconnect();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch: no type information; screen readers call the methods directly.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* child) override;
    STDMETHODIMP get_accSelection(VARIANT* children) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                             VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long x, long y, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

private:
    CVxAccessibleView(IVxViewSite& site, CVxKeyboardFocus& focus, CComRef<IAccessible> standard);
    ~CVxAccessibleView() = default;

    // What a child id names: S_OK with the element, S_FALSE for the view
    // itself (element null), RPC_E_DISCONNECTED or E_INVALIDARG otherwise.
    HRESULT Resolve(const VARIANT& child, CVxWindow*& element) const;
    // Whether the view window has the keyboard.
    bool ViewHasFocus() const;
    // Whether the view's elements can be worked (VxViewTakesInput).
    bool ViewTakesInput() const;

    LONG m_references = 1;
    IVxViewSite* m_site;
    CVxKeyboardFocus* m_focus;
    CComRef<IAccessible> m_standard;
};

// The view's accessible object: made at the first WM_GETOBJECT for the
// client area, disconnected and released with the view window (or when the
// owner goes).
class CVxAccessibleViewOwner
{
public:
    CVxAccessibleViewOwner() = default;
    ~CVxAccessibleViewOwner() { Reset(); }
    CVxAccessibleViewOwner(const CVxAccessibleViewOwner&) = delete;
    CVxAccessibleViewOwner& operator=(const CVxAccessibleViewOwner&) = delete;

    // The answer to WM_GETOBJECT for the client area; 0, and 'handled'
    // false, for other objects or when no object could be made.
    LRESULT Answer(IVxViewSite& site, CVxKeyboardFocus& focus, WPARAM wParam, LPARAM lParam,
                   BOOL& handled);
    void Reset();

private:
    CComRef<CVxAccessibleView> m_object;
};

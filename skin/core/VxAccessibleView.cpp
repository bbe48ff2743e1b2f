/*
 * Implements the screen-reader object for a view's client area and the owner that hands it out in
 * answer to WM_GETOBJECT. Each IAccessible call first passes its child id to Resolve, which
 * rebuilds the element list from the site's panels, so ids always follow the current layout. Calls
 * about the view itself go to the system's standard object, except that an alert view reports a
 * dialog role and a description made from its texts. Focus changes go through the keyboard focus
 * object, and clicks are posted to the view. Once Disconnect clears the site, every call that
 * needs the view fails with RPC_E_DISCONNECTED.
 */
#include "skin/core/VxAccessibleView.h"

#include "skin/core/VxAccessibleEvents.h"
#include "skin/core/VxKeyboardFocus.h"
#include "skin/core/VxOleAcc.h"
#include "skin/core/VxViewSite.h"
#include "skin/core/VxWindow.h"

#include <vector>

namespace {

// Roles that are not listed, including None, fall through to the client role after the switch.
LONG SystemRole(VxElementRole role)
{
    switch (role) {
    case VxElementRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case VxElementRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case VxElementRole::Link:
        return ROLE_SYSTEM_LINK;
    case VxElementRole::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
    case VxElementRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case VxElementRole::PageTab:
        return ROLE_SYSTEM_PAGETAB;
    case VxElementRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case VxElementRole::ProgressBar:
        return ROLE_SYSTEM_PROGRESSBAR;
    case VxElementRole::None:
        break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// What a click on an element of the role does, as screen readers say it.
const wchar_t* DefaultAction(const CVxWindow& element)
{
    // A check box's word depends on whether it is checked now, so it names what the next click
    // will do. Roles with no entry (static text, graphic, progress bar) give null, which
    // ReturnText turns into S_FALSE.
    switch (element.GetRole()) {
    case VxElementRole::PushButton:
        return L"按下";
    case VxElementRole::Link:
        return L"跳转";
    case VxElementRole::CheckBox:
        return (element.GetState() & kVxStateChecked) != 0 ? L"清除" : L"选中";
    case VxElementRole::RadioButton:
        return L"选中";
    case VxElementRole::PageTab:
        return L"切换";
    default:
        return nullptr;
    }
}

// A text as a new BSTR for the caller; S_FALSE with none for an empty text.
HRESULT ReturnText(const wchar_t* text, BSTR* out)
{
    // The out pointer is cleared before any other test, so a caller never sees a stale BSTR after
    // S_FALSE or a failure.
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (text == nullptr || *text == L'\0')
        return S_FALSE;
    *out = ::SysAllocString(text);
    // SysAllocString returns null here only when it cannot allocate, because the text is known to
    // be non-empty.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The VT_I4 form holds child ids, and get_accRole and get_accState also use it for role and state
// values.
void SetChildId(VARIANT* out, LONG childId)
{
    ::VariantInit(out);
    out->vt = VT_I4;
    out->lVal = childId;
}

// The child id of the view itself, for the standard object.
VARIANT SelfId()
{
    // A VT_I4 variant owns no resource, so it can be returned by value and needs no VariantClear.
    VARIANT self;
    SetChildId(&self, CHILDID_SELF);
    return self;
}

// The texts of an alert's elements, one a line: what a screen reader reads
// when the notice appears.
std::wstring AlertText(const VxViewPanels& panels)
{
    std::wstring text;
    // Only static texts with a non-empty name count, in child-id order. For example, texts "A", ""
    // and "B" give "A\nB", and a list with no such text gives an empty string.
    for (const CVxWindow* element : VxAccessibleElements(panels)) {
        if (element->GetRole() != VxElementRole::StaticText)
            continue;
        const std::wstring line = element->GetAccessibleName();
        if (line.empty())
            continue;
        if (!text.empty())
            text += L"\n";
        text += line;
    }
    return text;
}

} // namespace

CVxAccessibleView* CVxAccessibleView::Create(IVxViewSite& site, CVxKeyboardFocus& focus,
                                             HRESULT& result)
{
    // The standard object is made for the site window's client area, and it answers the view-level
    // questions this object forwards.
    CComRef<IAccessible> standard;
    result = VxOleAcc::Instance().CreateStdAccessibleObject(
        site.GetSiteWindow(), OBJID_CLIENT, __uuidof(IAccessible),
        reinterpret_cast<void**>(standard.Receive()));
    if (FAILED(result))
        return nullptr;
    // A success code with no object is turned into E_UNEXPECTED, so no view is ever made without a
    // standard object.
    if (!standard) {
        result = E_UNEXPECTED;
        return nullptr;
    }
    // The object starts with one reference (m_references is 1), and that reference belongs to the
    // caller.
    return new CVxAccessibleView(site, focus, std::move(standard));
}

CVxAccessibleView::CVxAccessibleView(IVxViewSite& site, CVxKeyboardFocus& focus,
                                     CComRef<IAccessible> standard)
    : m_site(&site), m_focus(&focus), m_standard(std::move(standard))
{}

void CVxAccessibleView::Disconnect()
{
    // With the site null, Resolve and the other site checks return RPC_E_DISCONNECTED, so the
    // standard object is not used after it is released here.
    m_site = nullptr;
    m_focus = nullptr;
    m_standard.Reset();
}

STDMETHODIMP CVxAccessibleView::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // One pointer answers all three interfaces because IAccessible derives from IDispatch and
    // IUnknown. A successful query adds a reference, as COM requires.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CVxAccessibleView::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CVxAccessibleView::Release()
{
    // The count returned is the one from the decrement, because the object may already be deleted.
    // The private destructor makes this the only way to delete it.
    const LONG references = ::InterlockedDecrement(&m_references);
    if (references == 0)
        delete this;
    return static_cast<ULONG>(references);
}

STDMETHODIMP CVxAccessibleView::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CVxAccessibleView::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CVxAccessibleView::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                       EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT CVxAccessibleView::Resolve(const VARIANT& child, CVxWindow*& element) const
{
    element = nullptr;
    // The site is tested first, so any caller that gets S_OK or S_FALSE can use m_site and
    // m_standard.
    if (m_site == nullptr)
        return RPC_E_DISCONNECTED;
    if (child.vt == VT_EMPTY || (child.vt == VT_I4 && child.lVal == CHILDID_SELF))
        return S_FALSE;
    if (child.vt != VT_I4 || child.lVal < 0)
        return E_INVALIDARG;
    const std::vector<CVxWindow*> elements = VxAccessibleElements(m_site->GetSitePanels());
    // Ids 1 to N name the elements in list order. For example, with three elements, id 3 gives
    // elements[2], and id 4 gives E_INVALIDARG.
    if (static_cast<size_t>(child.lVal) > elements.size())
        return E_INVALIDARG;
    element = elements[static_cast<size_t>(child.lVal) - 1];
    return S_OK;
}

bool CVxAccessibleView::ViewHasFocus() const
{
    // This is true only when the view window itself holds the keyboard focus.
    return m_site != nullptr && ::GetFocus() == m_site->GetSiteWindow();
}

bool CVxAccessibleView::ViewTakesInput() const
{
    return m_site != nullptr && VxViewTakesInput(m_site->GetSiteWindow());
}

STDMETHODIMP CVxAccessibleView::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    if (m_site == nullptr)
        return RPC_E_DISCONNECTED;
    // The parent comes from the standard object, which knows the window's place among the windows.
    return m_standard->get_accParent(parent);
}

STDMETHODIMP CVxAccessibleView::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    if (m_site == nullptr)
        return RPC_E_DISCONNECTED;
    *count = static_cast<long>(VxAccessibleElements(m_site->GetSitePanels()).size());
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    // Asking about the view itself returns this object, with a reference added by QueryInterface.
    if (resolved == S_FALSE)
        return QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(object));
    // The elements are simple children: the caller asks this object about them.
    return FAILED(resolved) ? resolved : S_FALSE;
}

STDMETHODIMP CVxAccessibleView::get_accName(VARIANT child, BSTR* name)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    // The view's own name comes from the standard object.
    if (resolved == S_FALSE)
        return m_standard->get_accName(SelfId(), name);
    if (FAILED(resolved)) {
        if (name != nullptr)
            *name = nullptr;
        return resolved;
    }
    // An element with an empty name gives S_FALSE and a null BSTR.
    return ReturnText(element->GetAccessibleName().c_str(), name);
}

STDMETHODIMP CVxAccessibleView::get_accValue(VARIANT child, BSTR* value)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->get_accValue(SelfId(), value);
    if (value != nullptr)
        *value = nullptr;
    // Elements have no value, so any valid element gets DISP_E_MEMBERNOTFOUND.
    return FAILED(resolved) ? resolved : DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CVxAccessibleView::get_accDescription(VARIANT child, BSTR* description)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE) {
        // An alert's description is its static texts joined one per line, and it is S_FALSE when
        // the alert has none.
        if (!m_site->IsSiteAlert())
            return m_standard->get_accDescription(SelfId(), description);
        return ReturnText(AlertText(m_site->GetSitePanels()).c_str(), description);
    }
    if (FAILED(resolved)) {
        if (description != nullptr)
            *description = nullptr;
        return resolved;
    }
    // The tip the mouse would show.
    return ReturnText(element->GetTip().c_str(), description);
}

STDMETHODIMP CVxAccessibleView::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_POINTER;
    ::VariantInit(role);
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE) {
        // An alert reports itself as a dialog instead of the standard client role.
        if (!m_site->IsSiteAlert())
            return m_standard->get_accRole(SelfId(), role);
        SetChildId(role, ROLE_SYSTEM_DIALOG);
        return S_OK;
    }
    if (FAILED(resolved))
        return resolved;
    SetChildId(role, SystemRole(element->GetRole()));
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_POINTER;
    ::VariantInit(state);
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->get_accState(SelfId(), state);
    if (FAILED(resolved))
        return resolved;

    // A disabled top-level window (a modal notice over it) disables every
    // element in it. Nothing here moves the focus or raises an event.
    const bool takesInput = ViewTakesInput();
    const DWORD bits = element->GetState();
    LONG flags = 0;
    // An element is unavailable when it is disabled itself (IsDisabled(true)) or when the whole
    // view takes no input.
    if (element->IsDisabled(true) || !takesInput)
        flags |= STATE_SYSTEM_UNAVAILABLE;
    if (element->CanTakeFocus() && takesInput)
        flags |= STATE_SYSTEM_FOCUSABLE;
    // Focused needs both conditions: the view has the keyboard and the focus object's current
    // element is this one. PeekFocused only reads the focus.
    if (ViewHasFocus() && m_focus->PeekFocused() == element)
        flags |= STATE_SYSTEM_FOCUSED;
    if (bits & kVxStateChecked)
        flags |= STATE_SYSTEM_CHECKED;
    if (bits & kVxStatePressed)
        flags |= STATE_SYSTEM_PRESSED;
    if (bits & kVxStateHover)
        flags |= STATE_SYSTEM_HOTTRACKED;
    if (element->GetRole() == VxElementRole::StaticText)
        flags |= STATE_SYSTEM_READONLY;
    if (element->GetRole() == VxElementRole::Link)
        flags |= STATE_SYSTEM_LINKED;
    SetChildId(state, flags);
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::get_accHelp(VARIANT child, BSTR* help)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->get_accHelp(SelfId(), help);
    if (help != nullptr)
        *help = nullptr;
    // Elements have no help text, so a valid element gives S_FALSE.
    return FAILED(resolved) ? resolved : S_FALSE;
}

STDMETHODIMP CVxAccessibleView::get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->get_accHelpTopic(helpFile, SelfId(), topic);
    if (helpFile != nullptr)
        *helpFile = nullptr;
    // A topic of -1 means no help topic.
    if (topic != nullptr)
        *topic = -1;
    return FAILED(resolved) ? resolved : S_FALSE;
}

STDMETHODIMP CVxAccessibleView::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->get_accKeyboardShortcut(SelfId(), shortcut);
    if (shortcut != nullptr)
        *shortcut = nullptr;
    return FAILED(resolved) ? resolved : S_FALSE;
}

STDMETHODIMP CVxAccessibleView::get_accFocus(VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    ::VariantInit(child);
    if (m_site == nullptr)
        return RPC_E_DISCONNECTED;
    // When the view lacks the keyboard, the answer is S_FALSE with an empty variant.
    if (!ViewHasFocus())
        return S_FALSE;
    // If no element is focused, or the focused one is not among the elements, VxAccessibleChildId
    // gives CHILDID_SELF and the view itself is reported.
    SetChildId(child, VxAccessibleChildId(m_site->GetSitePanels(), m_focus->PeekFocused()));
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_POINTER;
    ::VariantInit(children);
    // Nothing is ever selected, so a connected view always answers S_FALSE.
    return m_site == nullptr ? RPC_E_DISCONNECTED : S_FALSE;
}

STDMETHODIMP CVxAccessibleView::get_accDefaultAction(VARIANT child, BSTR* action)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->get_accDefaultAction(SelfId(), action);
    if (FAILED(resolved)) {
        if (action != nullptr)
            *action = nullptr;
        return resolved;
    }
    // An element without a click action gets S_FALSE even when its role has an action word.
    return ReturnText(element->HasClickAction() ? DefaultAction(*element) : nullptr, action);
}

STDMETHODIMP CVxAccessibleView::accSelect(long flags, VARIANT child)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->accSelect(flags, SelfId());
    if (FAILED(resolved))
        return resolved;
    // Elements are never selected, only focused.
    if (flags != SELFLAG_TAKEFOCUS || !element->CanTakeFocus())
        return E_INVALIDARG;
    // If the view does not take input, for example while a modal notice covers it, focusing fails
    // with E_FAIL.
    if (!ViewTakesInput())
        return E_FAIL;
    const HWND view = m_site->GetSiteWindow();
    // When the view already has the keyboard, only the element focus moves.
    if (::GetFocus() == view) {
        m_focus->SetFocused(element->GetHandle());
        return S_OK;
    }
    // The element is focused first, so that the view's taking the keyboard
    // announces it, and only it.
    m_focus->PrepareFocus(element->GetHandle());
    ::SetFocus(view);
    // SetFocus can be refused, so success is checked by reading the focus again.
    return ::GetFocus() == view ? S_OK : E_FAIL;
}

STDMETHODIMP CVxAccessibleView::accLocation(long* left, long* top, long* width, long* height,
                                            VARIANT child)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->accLocation(left, top, width, height, SelfId());
    if (FAILED(resolved))
        return resolved;
    // These pointers are checked only on the element path; the view path leaves the checks to the
    // standard object.
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    // The rect is in the view's client coordinates and is mapped to the screen as two points. For
    // example, (10,20,110,40) with the client origin at screen (300,200) gives left 310, top 220,
    // width 100 and height 20.
    RECT rect = element->GetRect();
    ::MapWindowPoints(m_site->GetSiteWindow(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr)
        return E_POINTER;
    ::VariantInit(end);
    CVxWindow* element;
    const HRESULT resolved = Resolve(start, element);
    if (FAILED(resolved))
        return resolved;
    // Resolve has already rejected a disconnected view, so m_site is valid here.
    const long count = static_cast<long>(VxAccessibleElements(m_site->GetSitePanels()).size());
    if (resolved == S_FALSE) {
        // From the view, only first-child and last-child are answered here; they give id 1 or id
        // count, or S_FALSE when there are no elements.
        if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
            return m_standard->accNavigate(direction, SelfId(), end);
        if (count == 0)
            return S_FALSE;
        SetChildId(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
        return S_OK;
    }
    // Next and previous step one id in layout order. For example, with a count of 3, starting at 3
    // with NAVDIR_NEXT gives 4, which is S_FALSE. A simple child has no children, and spatial
    // directions give DISP_E_MEMBERNOTFOUND.
    long target = 0;
    if (direction == NAVDIR_NEXT)
        target = start.lVal + 1;
    else if (direction == NAVDIR_PREVIOUS)
        target = start.lVal - 1;
    else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    else
        return DISP_E_MEMBERNOTFOUND;
    if (target < 1 || target > count)
        return S_FALSE;
    SetChildId(end, target);
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    ::VariantInit(child);
    if (m_site == nullptr)
        return RPC_E_DISCONNECTED;
    const HWND view = m_site->GetSiteWindow();
    // Points outside the client area, such as on the frame, are left to the standard object.
    POINT point = {x, y};
    ::ScreenToClient(view, &point);
    RECT client = {};
    ::GetClientRect(view, &client);
    if (!::PtInRect(&client, point))
        return m_standard->accHitTest(x, y, child);
    // Later elements lie over earlier ones (children over their containers).
    const std::vector<CVxWindow*> elements = VxAccessibleElements(m_site->GetSitePanels());
    // The list is scanned from the end, and i is already the one-based child id. A point that lies
    // on no element gives CHILDID_SELF.
    for (size_t i = elements.size(); i > 0; --i)
        if (::PtInRect(&elements[i - 1]->GetRect(), point)) {
            SetChildId(child, static_cast<LONG>(i));
            return S_OK;
        }
    SetChildId(child, CHILDID_SELF);
    return S_OK;
}

STDMETHODIMP CVxAccessibleView::accDoDefaultAction(VARIANT child)
{
    CVxWindow* element;
    const HRESULT resolved = Resolve(child, element);
    if (resolved == S_FALSE)
        return m_standard->accDoDefaultAction(SelfId());
    if (FAILED(resolved))
        return resolved;
    // Elements without a click action give DISP_E_MEMBERNOTFOUND, and disabled elements or a view
    // that takes no input give E_FAIL.
    if (!element->HasClickAction())
        return DISP_E_MEMBERNOTFOUND;
    if (element->IsDisabled(true) || !ViewTakesInput())
        return E_FAIL;
    // If posting fails, the Win32 error is turned into the HRESULT.
    return ::PostMessageW(m_site->GetSiteWindow(), VXM_DODEFAULTACTION, element->GetHandle(), 0)
               ? S_OK
               : HRESULT_FROM_WIN32(::GetLastError());
}

// Names and values cannot be set through this object.
STDMETHODIMP CVxAccessibleView::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

STDMETHODIMP CVxAccessibleView::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

LRESULT CVxAccessibleViewOwner::Answer(IVxViewSite& site, CVxKeyboardFocus& focus, WPARAM wParam,
                                       LPARAM lParam, BOOL& handled)
{
    handled = FALSE;
    // Only the client-area object is answered. The cast to LONG compares only the low 32 bits of
    // lParam, where the negative OBJID value lies.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    // The object is made once and reused for later requests. If it cannot be made, handled stays
    // FALSE and the creation HRESULT is dropped.
    if (!m_object) {
        HRESULT result;
        m_object.Attach(CVxAccessibleView::Create(site, focus, result));
        if (!m_object)
            return 0;
    }
    handled = TRUE;
    // The owner keeps its own reference, apart from the one that goes to the screen reader.
    return VxOleAcc::Instance().LresultFromObject(__uuidof(IAccessible), wParam,
                                                  static_cast<IAccessible*>(m_object.Get()));
}

void CVxAccessibleViewOwner::Reset()
{
    // Disconnecting before the release means references that screen readers still hold get
    // RPC_E_DISCONNECTED instead of reaching a site that is gone.
    if (m_object)
        m_object->Disconnect();
    m_object.Reset();
}

/*
 * Wraps the IAccessible of a window's client area and reads it as a screen reader would. Each
 * query builds a VT_I4 child id with Child, calls one IAccessible getter, and turns failure into
 * -1 or an empty string. Only construction sets Result; every other member except operator bool
 * assumes an object was obtained, so callers test the object first.
 */
#pragma once

#include "platform/ComRef.h"

#include <oleacc.h>
#include <windows.h>

#include <string>

// A window's client object as a screen reader sees it: asked for through
// oleacc (WM_GETOBJECT to the window), its children addressed by child id.
class AccessibleClient
{
public:
    explicit AccessibleClient(HWND window)
    {
        // OBJID_CLIENT is a negative LONG, cast to the DWORD the call takes.
        m_result = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                __uuidof(IAccessible),
                                                reinterpret_cast<void**>(m_object.Receive()));
    }

    HRESULT Result() const { return m_result; }
    IAccessible* operator->() const { return m_object.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_object); }
    void Release() { m_object.Reset(); }

    // Id 0 (CHILDID_SELF) means the object itself, and 1 up to ChildCount means its children. A
    // VT_I4 holds no resource, so it needs no VariantClear.
    static VARIANT Child(long id)
    {
        VARIANT child;
        ::VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        return child;
    }

    long ChildCount() const
    {
        // -1 is returned when the call leaves count unset.
        long count = -1;
        m_object->get_accChildCount(&count);
        return count;
    }
    LONG Role(long id) const { return IntegerOf(&IAccessible::get_accRole, id); }
    LONG State(long id) const { return IntegerOf(&IAccessible::get_accState, id); }
    std::wstring Name(long id) const { return TextOf(&IAccessible::get_accName, id); }
    std::wstring DefaultAction(long id) const
    {
        return TextOf(&IAccessible::get_accDefaultAction, id);
    }
    RECT Location(long id) const
    {
        long left = 0, top = 0, width = 0, height = 0;
        // Converts width and height into a RECT's right and bottom edges. For example, left 10 and
        // width 5 give right 15.
        m_object->accLocation(&left, &top, &width, &height, Child(id));
        return {left, top, left + width, top + height};
    }
    HRESULT DoDefaultAction(long id) const { return m_object->accDoDefaultAction(Child(id)); }
    // The first child with the name; 0 when none has it.
    long FindByName(const std::wstring& name) const
    {
        // ChildCount is asked again on each pass. When it is -1, the loop never runs and 0 is
        // returned.
        for (long id = 1; id <= ChildCount(); ++id)
            if (Name(id) == name)
                return id;
        return 0;
    }

private:
    // The member pointer lets Role and State share one path. A result other than S_OK, such as
    // S_FALSE, or a value that is not VT_I4 gives -1.
    LONG IntegerOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long id) const
    {
        VARIANT value;
        ::VariantInit(&value);
        if ((m_object.Get()->*get)(Child(id), &value) != S_OK || value.vt != VT_I4)
            return -1;
        return value.lVal;
    }
    std::wstring TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                        long id) const
    {
        BSTR text = nullptr;
        // FAILED lets S_FALSE through, so a null BSTR is checked on its own.
        if (FAILED((m_object.Get()->*get)(Child(id), &text)) || text == nullptr)
            return L"";
        // The copy uses SysStringLen, so embedded zeros survive before the string is freed.
        std::wstring result(text, ::SysStringLen(text));
        ::SysFreeString(text);
        return result;
    }

    HRESULT m_result = E_FAIL;
    CComRef<IAccessible> m_object;
};

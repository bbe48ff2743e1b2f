#pragma once

#include <unknwn.h>

// Owns one reference to a COM object and releases it when destroyed or
// replaced; empty when it holds none. It takes over references it is given
// (Attach, the address from Receive) and adds none of its own except in Copy.
template <class T> class CComRef
{
public:
    CComRef() = default;
    // Takes over the caller's reference.
    explicit CComRef(T* object) : m_object(object) {}
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    CComRef(CComRef&& other) noexcept : m_object(other.Detach()) {}
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }

    // A second reference to the same object.
    static CComRef Copy(T* object)
    {
        if (object != nullptr)
            object->AddRef();
        return CComRef(object);
    }

    // Releases the reference held so far and takes over the caller's.
    void Attach(T* object)
    {
        T* old = m_object;
        m_object = object;
        if (old != nullptr)
            old->Release();
    }
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    void Reset() { Attach(nullptr); }
    // Where a creation call writes the new reference; whatever was held goes first.
    T** Receive()
    {
        Reset();
        return &m_object;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

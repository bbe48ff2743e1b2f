#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Collects the texts that this process sends to the debugger with
// OutputDebugStringW while the object lives, the way a debugger receives them
// (the exception that OutputDebugStringW raises, here seen first by a
// vectored handler). One capture at a time.
class CDebuggerOutputCapture
{
public:
    CDebuggerOutputCapture();
    ~CDebuggerOutputCapture();
    CDebuggerOutputCapture(const CDebuggerOutputCapture&) = delete;
    CDebuggerOutputCapture& operator=(const CDebuggerOutputCapture&) = delete;

    std::vector<std::wstring> Texts() const;

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* exception);

    void* m_handler = nullptr;
    mutable CRITICAL_SECTION m_lock;
    std::vector<std::wstring> m_texts;
};

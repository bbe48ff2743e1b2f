#include "DebuggerOutputCapture.h"

#include <cstring>

namespace {

// Raised by OutputDebugStringW with the wide text (and its narrow copy), and
// by OutputDebugStringA with the narrow text. Some systems raise only the
// narrow one, also for OutputDebugStringW: then a text arrives in the ANSI
// code page and loses what that cannot hold.
const DWORD kWideDebugText = 0x4001000A;
const DWORD kNarrowDebugText = 0x40010006;

// The vectored handler has no context argument.
CDebuggerOutputCapture* g_capture = nullptr;

} // namespace

CDebuggerOutputCapture::CDebuggerOutputCapture()
{
    ::InitializeCriticalSection(&m_lock);
    g_capture = this;
    m_handler = ::AddVectoredExceptionHandler(TRUE, &CDebuggerOutputCapture::Handler);
}

CDebuggerOutputCapture::~CDebuggerOutputCapture()
{
    ::RemoveVectoredExceptionHandler(m_handler);
    g_capture = nullptr;
    ::DeleteCriticalSection(&m_lock);
}

std::vector<std::wstring> CDebuggerOutputCapture::Texts() const
{
    ::EnterCriticalSection(&m_lock);
    std::vector<std::wstring> texts = m_texts;
    ::LeaveCriticalSection(&m_lock);
    return texts;
}

LONG CALLBACK CDebuggerOutputCapture::Handler(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    if (g_capture == nullptr || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;

    std::wstring text;
    if (record->ExceptionCode == kWideDebugText) {
        text = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
    } else if (record->ExceptionCode == kNarrowDebugText) {
        const char* narrow = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        text.resize(std::strlen(narrow));
        text.resize(::MultiByteToWideChar(CP_ACP, 0, narrow, static_cast<int>(text.size()),
                                          text.data(), static_cast<int>(text.size())));
    } else {
        return EXCEPTION_CONTINUE_SEARCH;
    }

    ::EnterCriticalSection(&g_capture->m_lock);
    g_capture->m_texts.push_back(text);
    ::LeaveCriticalSection(&g_capture->m_lock);
    // Handled, as by a debugger: the text goes nowhere else.
    return EXCEPTION_CONTINUE_EXECUTION;
}

/*
 * The boot check creates the manual-reset named event, and a later start only opens and sets it.
 */
#include "app/WindowRequest.h"

const wchar_t kWindowRequestEventName[] = L"Global\\77A5B383-E094-438f-8674-EF41785CD650-Window";

CWindowRequest::CWindowRequest()
    : m_event(::CreateEventW(nullptr, TRUE, FALSE, kWindowRequestEventName))
{}

bool CWindowRequest::IsAsked() const
{
    // Because the event is manual-reset, it stays signalled once set, so every later poll still
    // sees it.
    return m_event != nullptr && ::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0;
}

void RequestMainWindow()
{
    ATL::CHandle event(::OpenEventW(EVENT_MODIFY_STATE, FALSE, kWindowRequestEventName));
    if (event != nullptr)
        ::SetEvent(event);
}

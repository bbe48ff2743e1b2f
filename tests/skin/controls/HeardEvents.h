#pragma once

#include <windows.h>

#include <vector>

// The events raised for a view's client object, as a screen reader listening
// with a WinEvent hook hears them. Listen is the hook's procedure; it keeps
// what is raised for g_heardWindow.
struct HeardEvent
{
    DWORD event;
    LONG childId;
    bool operator==(const HeardEvent& other) const
    {
        return event == other.event && childId == other.childId;
    }
};
inline std::vector<HeardEvent> g_heard;
inline HWND g_heardWindow = nullptr;

inline void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId,
                            DWORD, DWORD)
{
    if (window == g_heardWindow && objectId == OBJID_CLIENT)
        g_heard.push_back({event, childId});
}

// The events of one kind heard so far, in order.
inline std::vector<HeardEvent> Heard(DWORD event)
{
    std::vector<HeardEvent> heard;
    for (const HeardEvent& e : g_heard)
        if (e.event == event)
            heard.push_back(e);
    return heard;
}

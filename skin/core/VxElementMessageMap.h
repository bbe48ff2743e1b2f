#pragma once

// Element message maps: the table by which an element class answers the
// element messages (window message numbers, sent to elements that have no
// window). A class declares ProcessElementMessage in its header and writes
// the table in its .cpp file:
//
//   BEGIN_ELEMENT_MSG_MAP(CVxPanel)
//       ELEMENT_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
//       CHAIN_ELEMENT_MSG_MAP(CVxContainerWnd)
//   END_ELEMENT_MSG_MAP()
//
// Entries are tested in order. The element's handled flag is set before each
// handler, whose signature is LRESULT (UINT, WPARAM, LPARAM, BOOL& handled);
// a handler that clears the flag passes the message on to the next entries.

#define BEGIN_ELEMENT_MSG_MAP(theClass)                                                            \
    BOOL theClass::ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam,                  \
                                         LRESULT& lResult)                                         \
    {                                                                                              \
        BOOL& bHandled = MessageHandledFlag();

#define ELEMENT_MESSAGE_HANDLER(msg, func)                                                         \
    if (uMsg == (msg)) {                                                                           \
        bHandled = TRUE;                                                                           \
        lResult = func(uMsg, wParam, lParam, bHandled);                                            \
        if (bHandled)                                                                              \
            return TRUE;                                                                           \
    }

#define CHAIN_ELEMENT_MSG_MAP(baseClass)                                                           \
    if (baseClass::ProcessElementMessage(uMsg, wParam, lParam, lResult))                           \
        return TRUE;

#define END_ELEMENT_MSG_MAP()                                                                      \
    return FALSE;                                                                                  \
    }

#include "bench/GuiObjectCount.h"

#include <winternl.h>

#include <vector>

namespace {

// Wine's per-process GDI handle table, which the process environment block
// points to (offset 0x94 in a 32-bit process): 65536 entries of 24 bytes, the
// object's type in byte 14, 0 for a free entry.
const DWORD kPebGdiTableOffset = 0x94;
const size_t kGdiTableEntries = 0x10000;
const size_t kGdiEntrySize = 24;
const size_t kGdiEntryTypeOffset = 14;

long CountWineGdiHandles(HANDLE process)
{
    PROCESS_BASIC_INFORMATION basic = {};
    if (::NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic),
                                    nullptr) != 0)
        return -1;
    DWORD table = 0;
    const BYTE* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
    if (!::ReadProcessMemory(process, peb + kPebGdiTableOffset, &table, sizeof(table), nullptr) ||
        table == 0)
        return -1;
    std::vector<BYTE> entries(kGdiTableEntries * kGdiEntrySize);
    if (!::ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<ULONG_PTR>(table)),
                             entries.data(), entries.size(), nullptr))
        return -1;
    long used = 0;
    for (size_t entry = 0; entry < kGdiTableEntries; ++entry)
        if (entries[entry * kGdiEntrySize + kGdiEntryTypeOffset] != 0)
            ++used;
    return used;
}

struct WindowTally
{
    DWORD processId;
    long windows;
};

BOOL CALLBACK TallyChild(HWND window, LPARAM tally)
{
    auto& count = *reinterpret_cast<WindowTally*>(tally);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == count.processId)
        ++count.windows;
    return TRUE;
}

BOOL CALLBACK TallyTopLevel(HWND window, LPARAM tally)
{
    TallyChild(window, tally);
    // Every descendant, whoever owns the parent.
    ::EnumChildWindows(window, &TallyChild, tally);
    return TRUE;
}

// Top-level windows (shown or not), their descendants and message-only windows.
long CountWindows(DWORD processId)
{
    WindowTally tally{processId, 0};
    ::EnumWindows(&TallyTopLevel, reinterpret_cast<LPARAM>(&tally));
    for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        TallyTopLevel(window, reinterpret_cast<LPARAM>(&tally));
    return tally.windows;
}

} // namespace

GuiObjectCount CountGuiObjects(HANDLE process, DWORD processId)
{
    GuiObjectCount count;
    ::SetLastError(ERROR_SUCCESS);
    const DWORD gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
    if (gdi != 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
        count.gdiObjects = static_cast<long>(gdi);
        count.userObjects = static_cast<long>(::GetGuiResources(process, GR_USEROBJECTS));
        return count;
    }
    count.countedByHand = true;
    // Windows first: the window manager's first use in a process makes GDI
    // objects of its own, which would otherwise show up in the next count.
    count.userObjects = CountWindows(processId);
    count.gdiObjects = CountWineGdiHandles(process);
    return count;
}

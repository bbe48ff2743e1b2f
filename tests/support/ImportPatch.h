#pragma once

// Replaces one imported function of the test program for the lifetime of the
// object, by rewriting its entry in the program's import address table. Tests
// use it to put a strict stand-in in place of a Windows function whose Wine
// form forgives arguments (a null string, say) that the Windows form crashes
// on: the stand-in fails the test where Windows would have crashed.
//
// The program is linked statically, so every call from our libraries to the
// function goes through this one table entry.

#include <windows.h>

#include <cstring>

class CImportPatch
{
public:
    // 'library' is matched without regard to case ("shlwapi.dll").
    CImportPatch(const char* library, const char* function, const void* replacement)
    {
        m_slot = FindSlot(library, function);
        if (m_slot != nullptr) {
            m_original = *m_slot;
            Write(reinterpret_cast<ULONG_PTR>(replacement));
        }
    }

    ~CImportPatch()
    {
        if (m_slot != nullptr)
            Write(m_original);
    }

    CImportPatch(const CImportPatch&) = delete;
    CImportPatch& operator=(const CImportPatch&) = delete;

    // False when the program does not import the function.
    bool IsActive() const { return m_slot != nullptr; }

    template <class F> F Original() const { return reinterpret_cast<F>(m_original); }

private:
    static ULONG_PTR* FindSlot(const char* library, const char* function)
    {
        auto* const base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (directory.VirtualAddress == 0)
            return nullptr;
        for (auto* entry =
                 reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             entry->Name != 0; ++entry) {
            if (::lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0)
                continue;
            const auto* names =
                reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                    return reinterpret_cast<ULONG_PTR*>(&slots->u1.Function);
            }
        }
        return nullptr;
    }

    void Write(ULONG_PTR value)
    {
        DWORD protection = 0;
        ::VirtualProtect(m_slot, sizeof(*m_slot), PAGE_READWRITE, &protection);
        *m_slot = value;
        ::VirtualProtect(m_slot, sizeof(*m_slot), protection, &protection);
    }

    ULONG_PTR* m_slot = nullptr;
    ULONG_PTR m_original = 0;
};

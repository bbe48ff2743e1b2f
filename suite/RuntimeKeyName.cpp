/*
 * Decides whether a registry path may name the runtime key by splitting it at backslashes and
 * checking the parts: only printable ASCII, no empty, "." or ".." parts, SOFTWARE first, and an
 * owner part after it (past one Wow6432Node) that is not system-owned.
 */
#include "suite/RuntimeKeyName.h"

#include <vector>

namespace {

// Keys under SOFTWARE that belong to the system.
const wchar_t* const kSystemOwnedKeys[] = {L"classes", L"microsoft", L"policies"};
const wchar_t kRedirectedView[] = L"wow6432node";

bool IsPrintableAscii(wchar_t c)
{
    return c >= 0x20 && c <= 0x7E;
}

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameName(const std::wstring& name, const wchar_t* lowerCase)
{
    size_t i = 0;
    for (; i < name.size() && lowerCase[i] != L'\0'; ++i)
        if (AsciiLower(name[i]) != lowerCase[i])
            return false;
    // Both names must end together: "Soft" against "software" stops at i = 4 with lowerCase[4]
    // still 'w', so it fails.
    return i == name.size() && lowerCase[i] == L'\0';
}

// The components between backslashes, empty ones included.
std::vector<std::wstring> Components(const std::wstring& path)
{
    // One empty component to start, so "\SOFTWARE" gives {"", "SOFTWARE"} and is refused for its
    // empty part.
    std::vector<std::wstring> components(1);
    for (const wchar_t c : path) {
        if (c == L'\\')
            components.emplace_back();
        else
            components.back() += c;
    }
    return components;
}

} // namespace

bool IsAcceptableRuntimeKey(const std::wstring& path)
{
    for (const wchar_t c : path)
        if (!IsPrintableAscii(c))
            return false;
    const std::vector<std::wstring> components = Components(path);
    for (const std::wstring& component : components)
        if (component.empty() || component == L"." || component == L"..")
            return false;

    if (!SameName(components[0], L"software"))
        return false;
    size_t owner = 1;
    if (owner < components.size() && SameName(components[owner], kRedirectedView))
        ++owner;
    // "SOFTWARE" alone or "SOFTWARE\Wow6432Node" leaves no owner part and is refused.
    if (owner >= components.size())
        return false;
    for (const wchar_t* systemKey : kSystemOwnedKeys)
        if (SameName(components[owner], systemKey))
            return false;
    return true;
}

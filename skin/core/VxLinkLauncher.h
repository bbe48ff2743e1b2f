#pragma once

#include <windows.h>

#include <string>

// Starts the browser for a web address a view's link was clicked for.
class IVxLinkLauncher
{
public:
    virtual HRESULT Launch(const std::wstring& address) = 0;

protected:
    ~IVxLinkLauncher() = default;
};

// Opens a web address as the desktop's user, never with the program's own
// rights: the program runs elevated, and a browser it started directly would
// run elevated too. The address goes to the desktop shell's own window (its
// ShellExecute through the shell's automation objects), which starts the
// browser in the user's ordinary session. Where there is no desktop shell to
// ask, a process that is not elevated opens the address itself; an elevated
// one opens nothing. Needs COM on the calling thread.
class CVxShellLinkLauncher final : public IVxLinkLauncher
{
public:
    HRESULT Launch(const std::wstring& address) override;
};

// Opens a link's "href" through the launcher when it is a web address
// (skin/core/VxWebAddress.h); anything else is refused with E_ACCESSDENIED
// and never reaches the launcher.
HRESULT VxOpenLink(IVxLinkLauncher& launcher, const std::wstring& href);

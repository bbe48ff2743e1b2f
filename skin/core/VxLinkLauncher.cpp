/*
 * Opens web addresses for views. Launch first finds the desktop shell's automation object through
 * a chain of COM queries, and asks that object to ShellExecute the address. If any step of the
 * chain fails, it falls back to ShellExecuteW in this process, but only when the process is not
 * elevated. VxOpenLink checks that the address is a web address before any launcher sees it.
 */
#include "skin/core/VxLinkLauncher.h"

#include "platform/ComRef.h"
#include "platform/Handle.h"
#include "skin/core/VxWebAddress.h"

#include <exdisp.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

namespace {

// A BSTR owned for one call.
class CScopedBstr
{
public:
    // The explicit length copies the whole string, embedded nulls included. The result is null on
    // allocation failure, which Launch checks.
    explicit CScopedBstr(const std::wstring& text)
        : m_text(::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size())))
    {}
    ~CScopedBstr() { ::SysFreeString(m_text); }
    CScopedBstr(const CScopedBstr&) = delete;
    CScopedBstr& operator=(const CScopedBstr&) = delete;
    BSTR Get() const { return m_text; }

private:
    BSTR m_text;
};

VARIANT EmptyVariant()
{
    // VariantInit sets VT_EMPTY; an empty variant stands for an argument that is not given.
    VARIANT value;
    ::VariantInit(&value);
    return value;
}

// The shell's automation object of the desktop window: the desktop's folder
// view, asked for its application object.
HRESULT DesktopShell(CComRef<IShellDispatch2>& shell)
{
    CComRef<IShellWindows> windows;
    // CLSCTX_LOCAL_SERVER asks for the shell's window list in the shell's own process, not in this
    // one.
    HRESULT result =
        ::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                           reinterpret_cast<void**>(windows.Receive()));
    if (FAILED(result))
        return result;
    VARIANT desktop = EmptyVariant();
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    VARIANT root = EmptyVariant();
    long window = 0;
    CComRef<IDispatch> found;
    // Finds the desktop window and asks for its IDispatch through SWFO_NEEDDISPATCH.
    result = windows->FindWindowSW(&desktop, &root, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                                   found.Receive());
    // S_FALSE means no window was found and 'found' is unset, so it becomes E_FAIL.
    if (result != S_OK)
        return FAILED(result) ? result : E_FAIL;
    CComRef<IServiceProvider> services;
    if (FAILED(result = found->QueryInterface(IID_IServiceProvider,
                                              reinterpret_cast<void**>(services.Receive()))))
        return result;
    CComRef<IShellBrowser> browser;
    // From the desktop's top-level browser to its active view, the view's background object, the
    // folder view, and finally its Application object.
    if (FAILED(result = services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                               reinterpret_cast<void**>(browser.Receive()))))
        return result;
    CComRef<IShellView> view;
    if (FAILED(result = browser->QueryActiveShellView(view.Receive())))
        return result;
    CComRef<IDispatch> background;
    if (FAILED(result = view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch,
                                            reinterpret_cast<void**>(background.Receive()))))
        return result;
    CComRef<IShellFolderViewDual> folderView;
    if (FAILED(result = background->QueryInterface(IID_IShellFolderViewDual,
                                                   reinterpret_cast<void**>(folderView.Receive()))))
        return result;
    CComRef<IDispatch> application;
    if (FAILED(result = folderView->get_Application(application.Receive())))
        return result;
    return application->QueryInterface(IID_IShellDispatch2,
                                       reinterpret_cast<void**>(shell.Receive()));
}

bool IsProcessElevated()
{
    HANDLE opened = nullptr;
    // A token that cannot be opened counts as elevated, so the fallback is refused.
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened))
        return true;
    const ATL::CHandle token(opened);
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    const BOOL read =
        ::GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size);
    // Unknown counts as elevated: the program asks for administrator rights.
    return !read || elevation.TokenIsElevated != 0;
}

} // namespace

HRESULT CVxShellLinkLauncher::Launch(const std::wstring& address)
{
    CComRef<IShellDispatch2> shell;
    if (SUCCEEDED(DesktopShell(shell))) {
        const CScopedBstr file(address);
        if (file.Get() == nullptr)
            return E_OUTOFMEMORY;
        VARIANT show = EmptyVariant();
        show.vt = VT_I4;
        show.lVal = SW_SHOWNORMAL;
        // The shell's own process performs the ShellExecute.
        return shell->ShellExecute(file.Get(), EmptyVariant(), EmptyVariant(), EmptyVariant(),
                                   show);
    }
    // An elevated process without a desktop shell opens nothing.
    if (IsProcessElevated())
        return E_ACCESSDENIED;
    const HINSTANCE started =
        ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success with a value greater than 32.
    return reinterpret_cast<INT_PTR>(started) > 32 ? S_OK : E_FAIL;
}

HRESULT VxOpenLink(IVxLinkLauncher& launcher, const std::wstring& href)
{
    // Any address that is not a web address is refused before it reaches the launcher.
    if (!VxIsWebAddress(href))
        return E_ACCESSDENIED;
    return launcher.Launch(href);
}

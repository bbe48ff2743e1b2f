// A real service for the repair tests, registered under the time service's name
// in the test prefix. Its command line (the binary path of its registration)
// chooses how it behaves:
//   --hint=N       wait hint in milliseconds reported with every pending state (default 1000)
//   --delay=N      how long each pending state lasts, in milliseconds (default 200)
//   --stop-delay=N how long STOP_PENDING lasts, when it differs (give it after --delay)
//   --start=run    START_PENDING, then RUNNING (default)
//   --start=hang   START_PENDING until a stop request arrives
//   --start=fail   START_PENDING, then STOPPED with a service-specific error
// Every stand-in stops in the end: the service manager does not notice when a
// service's process is ended from outside, so one that never stopped would
// stay registered as stopping for the rest of the prefix's life.
#include <windows.h>

#include <cwchar>

namespace {

wchar_t kServiceName[] = L"W32Time";

enum class StartBehaviour { Run, Hang, Fail };

struct Behaviour
{
    DWORD waitHint = 1000;
    DWORD startPendingMs = 200;
    DWORD stopPendingMs = 200;
    StartBehaviour start = StartBehaviour::Run;
};

bool ParseArgument(const wchar_t* argument, Behaviour& behaviour)
{
    unsigned long number = 0;
    if (std::swscanf(argument, L"--hint=%lu", &number) == 1)
        behaviour.waitHint = number;
    else if (std::swscanf(argument, L"--delay=%lu", &number) == 1)
        behaviour.startPendingMs = behaviour.stopPendingMs = number;
    else if (std::swscanf(argument, L"--stop-delay=%lu", &number) == 1)
        behaviour.stopPendingMs = number;
    else if (std::wcscmp(argument, L"--start=run") == 0)
        behaviour.start = StartBehaviour::Run;
    else if (std::wcscmp(argument, L"--start=hang") == 0)
        behaviour.start = StartBehaviour::Hang;
    else if (std::wcscmp(argument, L"--start=fail") == 0)
        behaviour.start = StartBehaviour::Fail;
    else
        return false;
    return true;
}

// The one service this process runs. ServiceMain has no context argument,
// so the process keeps it in a single object.
class CStandInService
{
public:
    void Configure(const Behaviour& behaviour) { m_behaviour = behaviour; }

    void Main()
    {
        m_status = ::RegisterServiceCtrlHandlerExW(kServiceName, &CStandInService::Handler, this);
        if (m_status == nullptr)
            return;
        m_stopRequested = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

        Report(SERVICE_START_PENDING);
        switch (m_behaviour.start) {
        case StartBehaviour::Run:
            if (::WaitForSingleObject(m_stopRequested, m_behaviour.startPendingMs) ==
                WAIT_TIMEOUT) {
                Report(SERVICE_RUNNING);
                ::WaitForSingleObject(m_stopRequested, INFINITE);
            }
            break;
        case StartBehaviour::Hang:
            while (::WaitForSingleObject(m_stopRequested, m_behaviour.startPendingMs) ==
                   WAIT_TIMEOUT)
                Report(SERVICE_START_PENDING);
            break;
        case StartBehaviour::Fail:
            ::Sleep(m_behaviour.startPendingMs);
            Report(SERVICE_STOPPED, kStartFailure);
            return;
        }

        Report(SERVICE_STOP_PENDING);
        ::Sleep(m_behaviour.stopPendingMs);
        Report(SERVICE_STOPPED);
    }

private:
    static DWORD WINAPI Handler(DWORD control, DWORD, void*, void* context)
    {
        auto* service = static_cast<CStandInService*>(context);
        switch (control) {
        case SERVICE_CONTROL_STOP:
            ::SetEvent(service->m_stopRequested);
            return NO_ERROR;
        case SERVICE_CONTROL_INTERROGATE:
            return NO_ERROR;
        default:
            return ERROR_CALL_NOT_IMPLEMENTED;
        }
    }

    static constexpr DWORD kStartFailure = 1;

    void Report(DWORD state, DWORD serviceSpecificError = 0)
    {
        SERVICE_STATUS status{};
        status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
        status.dwCurrentState = state;
        // Stop requests are taken in every state but STOPPED, so that a test
        // can always end a service that hangs while starting.
        status.dwControlsAccepted = state == SERVICE_STOPPED ? 0 : SERVICE_ACCEPT_STOP;
        const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
        status.dwWaitHint = pending ? m_behaviour.waitHint : 0;
        status.dwCheckPoint = pending ? ++m_checkPoint : 0;
        if (serviceSpecificError != 0) {
            status.dwWin32ExitCode = ERROR_SERVICE_SPECIFIC_ERROR;
            status.dwServiceSpecificExitCode = serviceSpecificError;
        }
        ::SetServiceStatus(m_status, &status);
    }

    Behaviour m_behaviour;
    SERVICE_STATUS_HANDLE m_status = nullptr;
    HANDLE m_stopRequested = nullptr;
    DWORD m_checkPoint = 0;
};

CStandInService g_service;

void WINAPI ServiceMain(DWORD, LPWSTR*)
{
    g_service.Main();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    Behaviour behaviour;
    for (int i = 1; i < argc; ++i) {
        if (!ParseArgument(argv[i], behaviour))
            return ERROR_INVALID_PARAMETER;
    }
    g_service.Configure(behaviour);

    const SERVICE_TABLE_ENTRYW services[] = {{kServiceName, &ServiceMain}, {nullptr, nullptr}};
    return ::StartServiceCtrlDispatcherW(services) ? 0 : static_cast<int>(::GetLastError());
}

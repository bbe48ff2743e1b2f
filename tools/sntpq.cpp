// sntpq HOST [PORT]: one SNTP query with the program's own client, for
// comparing its measurement with other clients.
// Prints "leap L stratum S offset +O delay D" (seconds) and exits with 0, or
// prints "error N" (the thread's last error) and exits with 1.
#include <winsock2.h>

#include "timesync/SntpClient.h"
#include "timesync/TimeServers.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: sntpq HOST [PORT]\n", stderr);
        return 2;
    }
    unsigned long port = kSntpPort;
    if (argc == 3) {
        wchar_t* end = nullptr;
        port = std::wcstoul(argv[2], &end, 10);
        if (*end != L'\0' || port == 0 || port > 65535) {
            std::fputs("sntpq: PORT must be a number from 1 to 65535\n", stderr);
            return 2;
        }
    }

    WSADATA socketsData;
    const int started = ::WSAStartup(MAKEWORD(2, 2), &socketsData);
    if (started != 0) {
        std::printf("error %d\n", started);
        return 1;
    }

    SntpResult result;
    const bool answered = CSntpClient().Query(argv[1], result, static_cast<uint16_t>(port));
    const DWORD error = ::GetLastError();
    ::WSACleanup();
    if (!answered) {
        std::printf("error %lu\n", error);
        return 1;
    }
    std::printf("leap %d stratum %d offset %+.6f delay %.6f\n", result.leapIndicator,
                result.stratum, result.clockOffset, result.roundTripDelay);
    return 0;
}

#pragma once

#include <winsock2.h>

#include <string>

// The look-up of a host name; gethostbyname in the program.
typedef hostent*(WSAAPI* HostLookupFunction)(const char* name);

// The first IPv4 address of a dotted address or a host name. A name is looked
// up on a thread of its own, so that a signalled cancel event (may be null)
// ends the wait at once, with WSAEINTR: a look-up that hangs (a resolver that
// never answers) is left to finish by itself, or to end with the process.
// Every failure leaves the Windows Sockets error in the thread's last error.
bool LookUpIPv4(const std::string& host, in_addr& address, HANDLE cancel,
                HostLookupFunction lookUp = &::gethostbyname);

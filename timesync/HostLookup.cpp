/*
 * Turns a host string into one IPv4 address. A dotted address is parsed directly, and a name of up
 * to 255 characters goes to the supplied look-up function. Without a cancel event the look-up runs
 * on the caller's thread. With one, a Lookup shared by the caller and a new thread carries the
 * name in and the address or error out, while the caller waits for either the thread or the event.
 */
#include "timesync/HostLookup.h"

#include "platform/Handle.h"

#include <process.h>

#include <cstring>
#include <memory>

namespace {

// The longest name the domain name system can carry.
constexpr size_t kMaxHostNameLength = 255;

// One look-up, shared by the thread that does it and the one that waits for
// it: whichever lets go last frees it.
struct Lookup
{
    std::string host;
    HostLookupFunction lookUp = nullptr;
    in_addr address{};
    int error = 0;
};

// Returns 0 with the first address copied, the look-up's Windows Sockets error, or WSANO_DATA when
// the entry is not a four-byte IPv4 entry or lists no address.
int LookUpNow(Lookup& lookup)
{
    const hostent* entry = lookup.lookUp(lookup.host.c_str());
    if (entry == nullptr)
        return ::WSAGetLastError();
    if (entry->h_addrtype != AF_INET || entry->h_length != sizeof(lookup.address) ||
        entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
        return WSANO_DATA;
    std::memcpy(&lookup.address, entry->h_addr_list[0], sizeof(lookup.address));
    return 0;
}

unsigned __stdcall LookUpOnItsThread(void* argument)
{
    // Takes ownership of the heap-held share that LookUpIPv4 handed over, so the thread's
    // reference is dropped when it returns, even if the caller stopped waiting.
    const std::unique_ptr<std::shared_ptr<Lookup>> lookup(
        static_cast<std::shared_ptr<Lookup>*>(argument));
    (*lookup)->error = LookUpNow(**lookup);
    return 0;
}

} // namespace

bool LookUpIPv4(const std::string& host, in_addr& address, HANDLE cancel, HostLookupFunction lookUp)
{
    address.s_addr = ::inet_addr(host.c_str());
    if (address.s_addr != INADDR_NONE)
        return true;
    if (host.size() > kMaxHostNameLength) {
        ::WSASetLastError(WSAHOST_NOT_FOUND);
        return false;
    }

    const auto lookup = std::make_shared<Lookup>();
    lookup->host = host;
    lookup->lookUp = lookUp;
    int error = 0;
    if (cancel == nullptr) {
        error = LookUpNow(*lookup);
    } else {
        // The thread's own reference travels through the void* argument; if the thread cannot
        // start, it is freed here.
        auto shared = std::make_unique<std::shared_ptr<Lookup>>(lookup);
        ATL::CHandle thread(reinterpret_cast<HANDLE>(
            ::_beginthreadex(nullptr, 0, &LookUpOnItsThread, shared.get(), 0, nullptr)));
        if (thread == nullptr)
            return false;
        // The thread owns its share from now on.
        shared.release();
        const HANDLE events[] = {thread, cancel};
        // Only index 0, the thread's end, means the look-up finished. The cancel event or a failed
        // wait gives WSAEINTR, and the thread keeps its share of lookup.
        if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
            ::WSASetLastError(WSAEINTR);
            return false;
        }
        // Read only after the thread has ended, so the thread has finished writing it.
        error = lookup->error;
    }
    if (error != 0) {
        ::WSASetLastError(error);
        return false;
    }
    address = lookup->address;
    return true;
}

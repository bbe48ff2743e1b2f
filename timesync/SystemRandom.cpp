/*
 * Fills a buffer from the system-preferred generator, reaching BCryptGenRandom through a
 * bcrypt.dll loaded for this one call.
 */
#include "timesync/SystemRandom.h"

#include "platform/SystemLibrary.h"

#include <bcrypt.h>

bool FillWithSystemRandom(void* bytes, ULONG length)
{
    const CSystemLibrary bcrypt(L"bcrypt.dll");
    if (!bcrypt.IsLoaded())
        return false;
    const auto generate = bcrypt.Proc<decltype(&::BCryptGenRandom)>("BCryptGenRandom");
    if (generate == nullptr)
        return false;
    const NTSTATUS status =
        generate(nullptr, static_cast<PUCHAR>(bytes), length, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status)) {
        ::SetLastError(ERROR_GEN_FAILURE);
        return false;
    }
    return true;
}

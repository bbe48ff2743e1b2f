/*
 * Checks CFixTimeThread's repair of the time service against a CStandInTimeService that is
 * installed only under Wine in a private prefix. The expected outcome: registry values written
 * with exact types and bytes in each existing key, Administrators given full inheritable access,
 * the start type set to automatic, and the service stopped and started again. A subclass records
 * the debugger texts and the requested pauses and sleeps a twentieth of each pause. A further
 * subclass blocks the first pause so the test can watch a run in progress. SetUp reinstalls the
 * service and recreates every key empty, so each test starts from the same state.
 */
#include "timesync/FixTimeThread.h"

#include "timesync/TimeServers.h"

#include "DebuggerOutputCapture.h"
#include "StandInTimeService.h"
#include "TimeServiceRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace reg = TimeServiceRegistry;

namespace {

using Texts = std::vector<std::wstring>;

// Tests compare whole sequences of these texts, so both the order and the number of writes are
// checked.
const wchar_t kStopped[] = L"stop success。";
const wchar_t kStopFailed[] = L"stop service error。";
const wchar_t kStarted[] = L"start success";
const wchar_t kStartFailed[] = L"start service error";

// Starts and stops in a tenth of a second, asking for half a second each time.
const wchar_t kQuickService[] = L"--hint=500 --delay=100";

// Well-known Windows SIDs of the built-in Administrators group and of Everyone.
const wchar_t kAdministrators[] = L"S-1-5-32-544";
const wchar_t kEveryone[] = L"S-1-1-0";

// Records what the repair writes to the debugger and how long it pauses.
// Pauses run twenty times faster than asked, so that a step that gives the
// service a minute gives up after three seconds here.
class CObservedFixTimeThread : public CFixTimeThread
{
public:
    static constexpr DWORD kTimeScale = 20;

    // Sums the requested milliseconds, not the shortened sleeps, so totals can be compared with
    // the repair's own limits.
    DWORD TotalPause() const { return std::accumulate(pauses.begin(), pauses.end(), DWORD{0}); }

    Texts texts;
    std::vector<DWORD> pauses;

protected:
    void WriteDebugText(LPCWSTR text) override { texts.emplace_back(text); }

    // For example, a requested 500 ms is recorded as 500 but sleeps 25 ms.
    void PauseForService(DWORD milliseconds) override
    {
        pauses.push_back(milliseconds);
        ::Sleep(milliseconds / kTimeScale);
    }
};

struct RepairedValue
{
    LPCWSTR key;
    LPCWSTR name;
    reg::StoredValue value;
};

// Trailing spaces in two names are part of those names, and L"" is the key's default value; both
// are written exactly as listed.
std::vector<RepairedValue> RepairedValues()
{
    return {
        {reg::kConfigKey, L"MaxNegPhaseCorrection", reg::Dword(0xFFFFFFFF)},
        {reg::kConfigKey, L"MaxPosPhaseCorrection", reg::Dword(0xFFFFFFFF)},
        {reg::kConfigKey, L"AnnounceFlags", reg::Dword(0xFFFFFFFF)},
        {reg::kServersKey, L"2", reg::String(kTimeServers[0])},
        {reg::kServersKey, L"", reg::String(L"2")},
        {reg::kParametersKey, L"Type", reg::String(L"NTP")},
        {reg::kParametersKey, L"GetDcBackoffMinutes ", reg::Dword(1)},
        {reg::kParametersKey, L"GetDcBackoffMaxTimes ", reg::Dword(0)},
        {reg::kNtpClientKey, L"SpecialPollInterval", reg::Dword(30)},
    };
}

// Truncates each wide character to a byte; used only for trace labels, which hold ASCII.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Every value of the repair, in every key but the skipped one, with its type and exact bytes.
void ExpectRepairedValues(LPCWSTR skippedKey = nullptr)
{
    for (const RepairedValue& expected : RepairedValues()) {
        // Compared by pointer, so skippedKey must be the same reg constant as in this table, as
        // the missing-key cases pass.
        if (expected.key == skippedKey)
            continue;
        SCOPED_TRACE(Narrow(std::wstring(expected.key) + L" : \"" + expected.name + L"\""));
        const std::optional<reg::StoredValue> stored = reg::ReadValue(expected.key, expected.name);
        ASSERT_TRUE(stored.has_value());
        // Type and bytes are checked separately, so the right number stored under the wrong type
        // still fails.
        EXPECT_EQ(stored->type, expected.value.type);
        EXPECT_EQ(stored->data, expected.value.data);
    }
}

class FixTimeServiceTest : public ::testing::Test
{
protected:
    // Each test starts with a stopped, freshly installed service and with every key deleted and
    // recreated empty.
    void SetUp() override
    {
        if (!CStandInTimeService::MayReplaceTimeService()) {
            GTEST_SKIP() << "replaces the time service: runs only under Wine in a private prefix";
        }
        ASSERT_TRUE(m_service.Install(kQuickService));
        ASSERT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_STOPPED));
        for (const LPCWSTR key : reg::kKeys) {
            ASSERT_TRUE(reg::DeleteKey(key));
            ASSERT_TRUE(reg::CreateKey(key));
        }
    }

    void TearDown() override
    {
        // A skipped test installed nothing, so there is nothing to stop.
        if (!IsSkipped()) {
            EXPECT_TRUE(m_service.Stop());
        }
    }

    CStandInTimeService m_service;
    CObservedFixTimeThread m_repair;
};

// The new process id shows the service really restarted, and the stop text comes before the start
// text.
TEST_F(FixTimeServiceTest, RunningServiceIsReconfiguredStoppedAndStartedAgain)
{
    ASSERT_TRUE(m_service.Start());
    const DWORD firstProcess = m_service.ProcessId();

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    ExpectRepairedValues();
    EXPECT_EQ(m_repair.texts, (Texts{kStopped, kStarted}));
    EXPECT_EQ(m_service.StartType(), static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_NE(m_service.ProcessId(), firstProcess);
}

// --hint=500 makes every pending status ask for 500 ms, and that is the only pause before the last
// one.
TEST_F(FixTimeServiceTest, StoppedServiceIsStartedAfterPausesOfItsWaitHint)
{
    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    ExpectRepairedValues();
    EXPECT_EQ(m_repair.texts, Texts{kStarted});
    EXPECT_EQ(m_service.StartType(), static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    // Half a second while the service starts; the status that shows it running
    // has no wait hint and is still followed by the shortest pause.
    ASSERT_FALSE(m_repair.pauses.empty());
    EXPECT_EQ(m_repair.pauses.back(), CFixTimeThread::kMinServicePollMs);
    EXPECT_EQ(std::count(m_repair.pauses.begin(), m_repair.pauses.end() - 1, 500u),
              static_cast<std::ptrdiff_t>(m_repair.pauses.size() - 1));
}

// The other tests watch the texts before they leave; this one where they arrive.
// The text is plain ASCII because the debugger may receive it in the ANSI code page.
TEST_F(FixTimeServiceTest, TextsGoToTheDebugger)
{
    // The plain CFixTimeThread is used so the text really reaches OutputDebugStringW, while the
    // capture is alive.
    CFixTimeThread repair;
    CDebuggerOutputCapture debugger;

    EXPECT_EQ(repair.FixTimeService(), S_OK);

    EXPECT_EQ(debugger.Texts(), Texts{kStarted});
}

// Installing again with SERVICE_DISABLED must not keep the repair from starting the service.
TEST_F(FixTimeServiceTest, DisabledServiceIsSwitchedToAutomaticBeforeItIsStarted)
{
    ASSERT_TRUE(m_service.Install(kQuickService, SERVICE_DISABLED));

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    EXPECT_EQ(m_repair.texts, Texts{kStarted});
    EXPECT_EQ(m_service.StartType(), static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

// Failing to start only produces the error text; the result stays S_OK, and the registry and start
// type are still changed.
TEST_F(FixTimeServiceTest, ServiceThatCannotBeStartedIsReportedAndTheRepairStillSucceeds)
{
    ASSERT_TRUE(m_service.InstallMissingBinary());

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    ExpectRepairedValues();
    EXPECT_EQ(m_repair.texts, Texts{kStartFailed});
    EXPECT_EQ(m_service.StartType(), static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_STOPPED));
}

// Each step, when it finds the state it aims for, writes no text and keeps the same process. The
// start type stays demand start, so these steps alone do not change it.
TEST_F(FixTimeServiceTest, StepThatFindsTheServiceAlreadyThereChangesNothing)
{
    ASSERT_TRUE(m_service.Start());
    const DWORD process = m_service.ProcessId();
    m_repair.ControlTimeService(TRUE);
    EXPECT_EQ(m_service.ProcessId(), process);
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_RUNNING));

    ASSERT_TRUE(m_service.Stop());
    m_repair.ControlTimeService(FALSE);
    EXPECT_EQ(m_service.State(), static_cast<DWORD>(SERVICE_STOPPED));

    EXPECT_TRUE(m_repair.texts.empty());
    EXPECT_EQ(m_service.StartType(), static_cast<DWORD>(SERVICE_DEMAND_START));
}

// The registry is written before the service is looked up, so the values exist even though the
// result is E_FAIL and no text is written.
TEST_F(FixTimeServiceTest, WithoutTheServiceTheRepairFailsAfterWritingTheRegistry)
{
    ASSERT_TRUE(m_service.Remove());
    for (const LPCWSTR key : reg::kKeys)
        ASSERT_TRUE(reg::CreateKey(key));

    EXPECT_EQ(m_repair.FixTimeService(), E_FAIL);

    ExpectRepairedValues();
    EXPECT_TRUE(m_repair.texts.empty());
}

// Afterwards each key must grant Administrators full access inherited by subkeys and values. The
// number of Everyone entries must be unchanged, and every SID listed before must still appear at
// least once.
TEST_F(FixTimeServiceTest, EachKeyIsOpenedUpForAdministratorsAndKeepsItsEntries)
{
    std::vector<std::vector<reg::AccessEntry>> before;
    for (const LPCWSTR key : reg::kKeys) {
        std::optional<std::vector<reg::AccessEntry>> entries = reg::ReadAccessList(key);
        ASSERT_TRUE(entries.has_value());
        before.push_back(*entries);
    }

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    for (size_t i = 0; i < std::size(reg::kKeys); ++i) {
        SCOPED_TRACE(Narrow(reg::kKeys[i]));
        const std::optional<std::vector<reg::AccessEntry>> after =
            reg::ReadAccessList(reg::kKeys[i]);
        ASSERT_TRUE(after.has_value());
        const auto hasSid = [](const std::vector<reg::AccessEntry>& entries,
                               const std::wstring& sid) {
            return std::count_if(entries.begin(), entries.end(),
                                 [&](const reg::AccessEntry& entry) { return entry.sid == sid; });
        };
        EXPECT_TRUE(std::any_of(after->begin(), after->end(), [](const reg::AccessEntry& entry) {
            return entry.type == ACCESS_ALLOWED_ACE_TYPE && entry.sid == kAdministrators &&
                   (entry.mask & KEY_ALL_ACCESS) == KEY_ALL_ACCESS &&
                   (entry.flags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE)) ==
                       (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        }));
        EXPECT_EQ(hasSid(*after, kEveryone), hasSid(before[i], kEveryone));
        for (const reg::AccessEntry& entry : before[i])
            EXPECT_GE(hasSid(*after, entry.sid), 1) << Narrow(entry.sid);
    }
}

// Each value starts with the wrong type or size and must end with the repair's exact type and
// bytes. The names without trailing spaces must keep their DWORDs 7 and 9.
TEST_F(FixTimeServiceTest, ValuesOfOtherTypesAndSizesAreReplacedWithTheRightType)
{
    const reg::StoredValue quadWord{REG_QWORD, std::vector<BYTE>(8, 0x11)};
    const reg::StoredValue oneByte{REG_BINARY, {0x01}};
    const reg::StoredValue longBinary{REG_BINARY, std::vector<BYTE>(64, 0xAB)};
    const reg::StoredValue expandable{REG_EXPAND_SZ,
                                      reg::String(L"%SystemRoot%\\time.example").data};
    const reg::StoredValue bigEndian{REG_DWORD_BIG_ENDIAN, {0, 0, 0, 30}};
    const RepairedValue existing[] = {
        {reg::kConfigKey, L"MaxNegPhaseCorrection", reg::String(L"4294967295")},
        {reg::kConfigKey, L"MaxPosPhaseCorrection", quadWord},
        {reg::kConfigKey, L"AnnounceFlags", oneByte},
        {reg::kServersKey, L"2", reg::Dword(2)},
        {reg::kServersKey, L"", expandable},
        {reg::kParametersKey, L"Type", longBinary},
        {reg::kParametersKey, L"GetDcBackoffMinutes ", reg::String(L"1")},
        {reg::kParametersKey, L"GetDcBackoffMaxTimes ", quadWord},
        {reg::kNtpClientKey, L"SpecialPollInterval", bigEndian},
        // The same names without the trailing space are other values.
        {reg::kParametersKey, L"GetDcBackoffMinutes", reg::Dword(7)},
        {reg::kParametersKey, L"GetDcBackoffMaxTimes", reg::Dword(9)},
    };
    for (const RepairedValue& value : existing)
        ASSERT_TRUE(reg::WriteValue(value.key, value.name, value.value));

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    ExpectRepairedValues();
    EXPECT_EQ(reg::ReadValue(reg::kParametersKey, L"GetDcBackoffMinutes"), reg::Dword(7));
    EXPECT_EQ(reg::ReadValue(reg::kParametersKey, L"GetDcBackoffMaxTimes"), reg::Dword(9));
}

TEST_F(FixTimeServiceTest, KeyWithoutAnAccessListIsStillWritten)
{
    // The key must still be written, and afterwards it still has no access list.
    ASSERT_TRUE(reg::RemoveAccessList(reg::kParametersKey));

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    ExpectRepairedValues();
    EXPECT_TRUE(reg::HasNoAccessList(reg::kParametersKey));
}

struct MissingKeyCase
{
    const char* name;
    LPCWSTR key;
};

class FixTimeServiceMissingKeyTest : public FixTimeServiceTest,
                                     public ::testing::WithParamInterface<MissingKeyCase>
{};

// A missing key is neither recreated nor written; the other keys' values are still written and the
// service is still started.
TEST_P(FixTimeServiceMissingKeyTest, ItsValuesAreSkippedAndTheOthersWritten)
{
    ASSERT_TRUE(reg::DeleteKey(GetParam().key));

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    EXPECT_FALSE(reg::KeyExists(GetParam().key));
    ExpectRepairedValues(GetParam().key);
    EXPECT_EQ(m_repair.texts, Texts{kStarted});
}

INSTANTIATE_TEST_SUITE_P(EachKey, FixTimeServiceMissingKeyTest,
                         ::testing::Values(MissingKeyCase{"Config", reg::kConfigKey},
                                           MissingKeyCase{"Servers", reg::kServersKey},
                                           MissingKeyCase{"Parameters", reg::kParametersKey},
                                           MissingKeyCase{"NtpClient", reg::kNtpClientKey}),
                         [](const auto& info) { return std::string(info.param.name); });

// Services that never reach the state a step waits for.
struct StuckServiceCase
{
    const char* name;
    LPCWSTR arguments;
    bool runningFirst;
    Texts texts;
    DWORD finalState;
    // The pause of the rounds once the service's state no longer changes.
    DWORD steadyPause;
};

class FixTimeServiceStuckTest : public FixTimeServiceTest,
                                public ::testing::WithParamInterface<StuckServiceCase>
{};

// The pauses add up to exactly one step's limit, so the stuck step gives up at that limit. The
// second-to-last pause shows the steady pause once the state stops changing.
TEST_P(FixTimeServiceStuckTest, StepGivesUpAfterItsWaitingTime)
{
    const StuckServiceCase& stuck = GetParam();
    ASSERT_TRUE(m_service.Install(stuck.arguments));
    if (stuck.runningFirst) {
        ASSERT_TRUE(m_service.Start());
    }

    EXPECT_EQ(m_repair.FixTimeService(), S_OK);

    EXPECT_EQ(m_repair.texts, stuck.texts);
    EXPECT_EQ(m_repair.TotalPause(), CFixTimeThread::kMaxServiceStepWaitMs);
    // At least two pauses, so the index size() - 2 below is valid.
    ASSERT_GE(m_repair.pauses.size(), 2u);
    EXPECT_EQ(m_repair.pauses[m_repair.pauses.size() - 2], stuck.steadyPause);
    EXPECT_EQ(m_service.State(), stuck.finalState);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixTimeServiceStuckTest,
    ::testing::Values(
        // Falls back to stopped, without a wait hint: the shortest pause.
        StuckServiceCase{"FailsToStart", L"--start=fail --hint=1000 --delay=200", false,
                         Texts{kStartFailed}, SERVICE_STOPPED, CFixTimeThread::kMinServicePollMs},
        // Asks for five seconds at a time: the longest pause.
        StuckServiceCase{"HangsWhileStarting", L"--start=hang --hint=5000 --delay=200", false,
                         Texts{kStartFailed}, SERVICE_START_PENDING,
                         CFixTimeThread::kMaxServicePollMs},
        // Still stopping when the start step comes, which then leaves it alone.
        StuckServiceCase{"HangsWhileStopping", L"--hint=5000 --delay=200 --stop-delay=6000", true,
                         Texts{kStopFailed}, SERVICE_STOP_PENDING,
                         CFixTimeThread::kMaxServicePollMs}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the repair in its first pause until the test releases it.
class CHeldFixTimeThread : public CObservedFixTimeThread
{
public:
    // Manual-reset events start unset; once released, every later pause passes straight through.
    CHeldFixTimeThread()
        : m_paused(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {}

    // Release comes before Wait so that a thread held in its pause can finish; the handles are
    // closed only after the thread no longer uses them.
    ~CHeldFixTimeThread() override
    {
        Release();
        Wait(INFINITE);
        ::CloseHandle(m_paused);
        ::CloseHandle(m_release);
    }

    bool WaitUntilPaused() { return ::WaitForSingleObject(m_paused, 30000) == WAIT_OBJECT_0; }
    void Release() { ::SetEvent(m_release); }

protected:
    // Signals the test, blocks until it releases, then records and sleeps as the parent does.
    void PauseForService(DWORD milliseconds) override
    {
        ::SetEvent(m_paused);
        ::WaitForSingleObject(m_release, INFINITE);
        CObservedFixTimeThread::PauseForService(milliseconds);
    }

private:
    HANDLE m_paused;
    HANDLE m_release;
};

// Before any start there is no thread handle and the result is E_FAIL. A second Start fails while
// a run is held in its pause, and the result stays E_FAIL until that run ends with S_OK and exit
// code 0. A Start after the run has finished begins a new run, whose E_FAIL replaces the earlier
// result.
TEST_F(FixTimeServiceTest, ThreadRunsOneRepairAtATimeAndKeepsTheLastResult)
{
    CHeldFixTimeThread repair;
    EXPECT_EQ(repair.GetThreadHandle(), nullptr);
    EXPECT_TRUE(repair.IsFinished());
    EXPECT_EQ(repair.GetResult(), E_FAIL);

    ASSERT_EQ(repair.Start(), S_OK);
    ASSERT_TRUE(repair.WaitUntilPaused());
    EXPECT_FALSE(repair.IsFinished());
    EXPECT_TRUE(FAILED(repair.Start()));
    EXPECT_EQ(repair.GetResult(), E_FAIL);

    repair.Release();
    ASSERT_EQ(repair.Wait(30000), WAIT_OBJECT_0);
    EXPECT_TRUE(repair.IsFinished());
    EXPECT_EQ(repair.GetResult(), S_OK);
    DWORD exitCode = STILL_ACTIVE;
    EXPECT_TRUE(::GetExitCodeThread(repair.GetThreadHandle(), &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(repair.texts, Texts{kStarted});

    // A second run, on a new thread, finds no service.
    ASSERT_TRUE(m_service.Remove());
    ASSERT_EQ(repair.Start(), S_OK);
    ASSERT_EQ(repair.Wait(30000), WAIT_OBJECT_0);
    EXPECT_EQ(repair.GetResult(), E_FAIL);
}

} // namespace

#include "app/TimeReminder.h"

#include "app/BootCommandLine.h"
#include "app/PopupHolder.h"
#include "suite/ComponentRuntime.h"
#include "tests/support/StandInRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kRuntimeKey[] = L"SOFTWARE\\Tarnwick\\QNSCommon\\QrvEngine\\CLASSES_ROOT";
// The exact log line for one page shown once, compared against the call list below.
const char kShownOnce[] = "ShowPage page=time_modify_pop.html parameters=[] flag=1 state=intact";

// Answer("1", "0") gives the 53-character text <ZPopRet><BootSet retvalue="1"
// retChk="0"/></ZPopRet>.
std::string Answer(const char* retvalue, const char* retChk)
{
    return std::string("<ZPopRet><BootSet retvalue=\"") + retvalue + "\" retChk=\"" + retChk +
           "\"/></ZPopRet>";
}

// The stand-in runtime registered where the loader looks first, and the reminder
// switch on; both removed again afterwards.
class Reminder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRuntime();
        WriteSwitch(1);
    }

    static void RegisterRuntime()
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRuntimeKey, 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The byte count includes the terminating zero: (size + 1) wide characters.
        const std::wstring runtime = standin::BuiltRuntime();
        ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(runtime.c_str()),
                         static_cast<DWORD>((runtime.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }

    void TearDown() override
    {
        // Each successful path has to leave the runtime unloaded by the end of the test.
        EXPECT_EQ(::GetModuleHandleW(L"radu.dll"), nullptr) << "the runtime was left loaded";
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\QNSCommon");
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kReminderKeyPath);
    }

    static void WriteSwitch(DWORD value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kReminderKeyPath, 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, kReminderValueName, 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&value), sizeof(value));
        ::RegCloseKey(key);
    }

    // The switch's value, or -1 when the key or the value is missing.
    static long Switch()
    {
        DWORD value = 0;
        DWORD bytes = sizeof(value);
        // RRF_RT_REG_DWORD also turns a value of another type into a failure, which reads as -1.
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, kReminderKeyPath, kReminderValueName,
                           RRF_RT_REG_DWORD, nullptr, &value, &bytes) != ERROR_SUCCESS)
            return -1;
        return static_cast<long>(value);
    }

    standin::CStandInSession m_session;
};

TEST_F(Reminder, TheAnswerDecidesTheDialogAndTheSwitch)
{
    // The result is 1 only when retvalue reads as 1, and the switch drops to 0 only when retChk
    // reads as 1; "01" counts as 1, while "x1", "-1", "2" and absent attributes do not. In the
    // last row the explicit length keeps the zero byte inside the string.
    const struct
    {
        const char* name;
        std::string answer;
        int result;
        long switchAfter;
    } cases[] = {
        {"fix now, remind again", Answer("1", "0"), 1, 1},
        {"not now, never again", Answer("0", "1"), 0, 0},
        {"fix now, never again", Answer("1", "1"), 1, 0},
        {"leading zeros", Answer("01", "01"), 1, 0},
        {"not a number", Answer("yes", "x1"), 0, 1},
        {"other numbers", Answer("2", "-1"), 0, 1},
        {"attributes absent", "<ZPopRet><BootSet/></ZPopRet>", 0, 1},
        {"with declaration and white space",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ZPopRet>\r\n  <BootSet retvalue=\"1\" "
         "retChk=\"1\" />\r\n</ZPopRet>\r\n",
         1, 0},
        {"BootSet after other children",
         "<ZPopRet><Other retvalue=\"0\"/><Note>text</Note><BootSet retvalue=\"1\" "
         "retChk=\"1\"/></ZPopRet>",
         1, 0},
        {"root is not ZPopRet", "<PopRet><BootSet retvalue=\"1\" retChk=\"1\"/></PopRet>", 0, 1},
        {"names in another case", "<zpopret><bootset retvalue=\"1\" retChk=\"1\"/></zpopret>", 0,
         1},
        {"BootSet is a grandchild",
         "<ZPopRet><Inner><BootSet retvalue=\"1\" retChk=\"1\"/></Inner></ZPopRet>", 0, 1},
        {"attributes on the root", "<ZPopRet retvalue=\"1\" retChk=\"1\"><BootSet/></ZPopRet>", 0,
         1},
        {"not well-formed", "<ZPopRet><BootSet retvalue=\"1\" retChk=\"1\"></ZPopRet>", 0, 1},
        {"unterminated attribute", "<ZPopRet><BootSet retvalue=\"1\" retChk=\"1/></ZPopRet>", 0, 1},
        {"empty", "", 0, 1},
        {"a zero byte cuts the document",
         std::string("<ZPopRet><BootSet retvalue=\"1\"\0 retChk=\"1\"/></ZPopRet>", 51), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the switch so that each row's expectation does not depend on the row before it.
        WriteSwitch(1);
        m_session.SetAnswer(c.answer);
        EXPECT_EQ(ShowTimeReminder(), c.result);
        EXPECT_EQ(Switch(), c.switchAfter);
    }
}

TEST_F(Reminder, ThePageIsAskedForOnceAndEverythingIsReleasedInOrder)
{
    const std::string answer = Answer("1", "0");
    m_session.SetAnswer(answer);
    EXPECT_EQ(ShowTimeReminder(), 1);
    // For the 53-character answer the buffer is asked for with capacity 54, leaving room for a
    // terminating zero. The component is released before the unused library is freed and the
    // runtime is uninitialised.
    EXPECT_EQ(m_session.Calls(),
              (std::vector<std::string>{
                  "ZvCoInitialize 0", "ZvCoCreateInstance popup", kShownOnce, "GetResultLength",
                  "GetResultText capacity=" + std::to_string(answer.size() + 1), "Release 0",
                  "ZvFreeUnusedLib", "ZvCoUninitialize"}));
}

TEST_F(Reminder, AMissingKeyIsNotCreatedAndTheDialogStillFollowsTheAnswer)
{
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kReminderKeyPath);
    // retChk="1" would clear the switch, but with the key gone nothing is written.
    m_session.SetAnswer(Answer("1", "1"));
    EXPECT_EQ(ShowTimeReminder(), 1);
    HKEY key = nullptr;
    EXPECT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kReminderKeyPath, 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

// Four failures are tried in turn: the page gives no result, the component cannot be created, the
// runtime is not registered, and initialisation fails. None of them touches the switch.
TEST_F(Reminder, WithoutAPageOrAComponentOrARuntimeThereIsNoAnswer)
{
    m_session.SetAnswer(Answer("1", "1"));

    m_session.Set("STANDIN_RUNTIME_SHOW_RESULT", "0");
    EXPECT_EQ(ShowTimeReminder(), 0);
    // Without a result the text is never asked for, but the component is still released.
    EXPECT_EQ(m_session.CountCalls("GetResult"), 0u);
    EXPECT_EQ(m_session.CountCalls("Release 0"), 1u);
    m_session.Set("STANDIN_RUNTIME_SHOW_RESULT", nullptr);

    m_session.Set("STANDIN_RUNTIME_CREATE", "0");
    EXPECT_EQ(ShowTimeReminder(), 0);
    m_session.Set("STANDIN_RUNTIME_CREATE", nullptr);

    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\QNSCommon");
    // With no runtime registered nothing is loaded, so this attempt adds no call to the log.
    EXPECT_EQ(ShowTimeReminder(), 0);
    RegisterRuntime();

    // A failed initialisation is not undone, so the runtime stays loaded.
    m_session.Set("STANDIN_RUNTIME_INIT_RESULT", "-2147467259");
    EXPECT_EQ(ShowTimeReminder(), 0);
    m_session.Set("STANDIN_RUNTIME_INIT_RESULT", nullptr);
    // The test makes the balancing call itself so that TearDown finds the runtime unloaded.
    EXPECT_EQ(ZvCoUninitialize(), 0);

    EXPECT_EQ(Switch(), 1);
    EXPECT_EQ(m_session.CountCalls("ShowPage"), 1u);
    // Initialised in three attempts: the no-result case, the failed creation and the failed
    // initialisation.
    EXPECT_EQ(m_session.CountCalls("ZvCoInitialize"), 3u);
    // Two calls come from the reminder and one from the test's own call above.
    EXPECT_EQ(m_session.CountCalls("ZvCoUninitialize"), 3u);
    // Only the first attempt had a component to release.
    EXPECT_EQ(m_session.CountCalls("ZvFreeUnusedLib"), 1u);
}

TEST_F(Reminder, TheHolderMakesTheComponentOnceAndUndoesWhatItDid)
{
    {
        CPopupHolder holder;
        EXPECT_FALSE(holder.IsCreated());
        EXPECT_EQ(holder.Get(), nullptr);
        EXPECT_TRUE(holder.Create());
        IPopupComponent* component = holder.Get();
        // A second Create reuses the existing component: the call list shows only one creation for
        // this holder.
        EXPECT_TRUE(holder.Create());
        EXPECT_EQ(holder.Get(), component);
    }
    {
        m_session.Set("STANDIN_RUNTIME_CREATE", "0");
        // The call list shows two creations but only one Create call, so this constructor already
        // asks for the component once.
        CPopupHolder holder(TRUE);
        EXPECT_FALSE(holder.IsCreated());
        EXPECT_FALSE(holder.Create()) << "the runtime stays initialised; only the component is "
                                         "asked for again";
        m_session.Set("STANDIN_RUNTIME_CREATE", nullptr);
    }
    // The failed holder neither releases nor frees anything; it only uninitialises.
    EXPECT_EQ(m_session.Calls(),
              (std::vector<std::string>{"ZvCoInitialize 0", "ZvCoCreateInstance popup", "Release 0",
                                        "ZvFreeUnusedLib", "ZvCoUninitialize", "ZvCoInitialize 0",
                                        "ZvCoCreateInstance popup", "ZvCoCreateInstance popup",
                                        "ZvCoUninitialize"}));
}

// The answer comes from outside: its bytes, its length and the length the
// component reports are all untrusted.
TEST_F(Reminder, BadAnswersNeitherCrashNorOverReadNorWrite)
{
    std::string noise(1 << 16, '\0');
    // A fixed seed gives the same noise on every run; each byte takes bits 16 to 23 of the state.
    unsigned seed = 12345;
    for (char& byte : noise) {
        seed = seed * 1103515245 + 12345;
        byte = static_cast<char>(seed >> 16);
    }
    const std::string valid = Answer("1", "1");
    std::string nested = "<ZPopRet><BootSet retvalue=\"1\" retChk=\"1\"/>";
    // 200000 nested elements after a valid BootSet.
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    for (int i = 0; i < 200000; ++i)
        nested += "</a>";
    nested += "</ZPopRet>";
    // A well-formed answer padded to more than 5 MiB, which is still accepted.
    const std::string huge = "<ZPopRet><BootSet retvalue=\"1\" retChk=\"1\" pad=\"" +
                             std::string(5 << 20, 'p') + "\"/></ZPopRet>";

    const struct
    {
        const char* name;
        std::string answer;
        std::string reportedLength; // empty: the answer's size
        bool fill;                  // no terminating zero: the whole buffer is written
        int result;
        long switchAfter;
    } cases[] = {
        {"random bytes", noise, "", false, 0, 1},
        {"random bytes filling the buffer", noise, "", true, 0, 1},
        {"all bits set", std::string(4096, '\xFF'), "", true, 0, 1},
        {"deep nesting", nested, "", false, 0, 1},
        {"megabytes, well-formed", huge, "", false, 1, 0},
        {"no terminating zero within the length", valid + " ", std::to_string(valid.size()), true,
         1, 0},
        {"no terminating zero: the byte at the length is not read", valid,
         std::to_string(valid.size() - 1), true, 0, 1},
        {"no terminating zero, length cuts the document", valid, "20", true, 0, 1},
        {"length larger than what is written", valid, "1048576", false, 1, 0},
        {"length beyond any answer", valid, "2147483647", false, 0, 1},
        {"negative length", valid, "-1", false, 0, 1},
        {"zero length", valid, "0", false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSwitch(1);
        m_session.SetAnswer(c.answer);
        m_session.Set("STANDIN_RUNTIME_LENGTH",
                      c.reportedLength.empty() ? nullptr : c.reportedLength.c_str());
        // nullptr unsets the fill option, so a terminating zero is written again.
        m_session.Set("STANDIN_RUNTIME_FILL", c.fill ? "1" : nullptr);
        EXPECT_EQ(ShowTimeReminder(), c.result);
        EXPECT_EQ(Switch(), c.switchAfter);
    }
    // A reported length of 2147483647 plus one for the zero would make 2147483648; such a request
    // is never made.
    EXPECT_EQ(m_session.CountCalls("GetResultText capacity=2147483648"), 0u);
}

} // namespace

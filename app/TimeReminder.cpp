#include "app/TimeReminder.h"

#include "app/BootCommandLine.h"
#include "app/PopupHolder.h"
#include "app/XmlPathReader.h"
#include "timesync/RegKeyHelper.h"

#include <memory>
#include <new>

namespace {

// The answer's length comes from the component and is not trusted: anything
// longer than this is no answer to a reminder, and is not read at all.
const int kMaxAnswerLength = 16 * 1024 * 1024;

// The page's answer as text, up to its first zero; null when there is none.
// The buffer is zeroed first and always ends with a zero, whatever the
// component writes into it.
std::unique_ptr<char[]> ReadAnswer(IPopupComponent& popup)
{
    const int length = popup.GetResultLength();
    if (length <= 0 || length > kMaxAnswerLength)
        return nullptr;
    std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]());
    if (text == nullptr)
        return nullptr;
    popup.GetResultText(text.get(), length + 1);
    text[length] = '\0';
    return text;
}

// Writes 0 into the reminder switch; a missing key is not created.
void TurnReminderOff()
{
    CRegKeyHepler key;
    if (key.Open(HKEY_LOCAL_MACHINE, kReminderKeyPath, KEY_WRITE) == ERROR_SUCCESS)
        key.SetDWORDValue(kReminderValueName, 0);
}

} // namespace

int ShowTimeReminder()
{
    int result = 0;
    CPopupHolder holder(TRUE);
    CXmlPathReader reader;
    if (!holder.IsCreated())
        return result;

    IPopupComponent& popup = *holder.Get();
    popup.m_flag = 1;
    if (popup.ShowPage(L"time_modify_pop.html", "") == 0)
        return result;
    const std::unique_ptr<char[]> answer = ReadAnswer(popup);
    if (answer == nullptr || !reader.Parse(answer.get()))
        return result;

    reader.SelectPath("ZPopRet\\BootSet");
    int value = 0;
    reader.GetIntAttribute("retvalue", value);
    if (value == 1)
        result = 1;
    value = 0;
    reader.GetIntAttribute("retChk", value);
    if (value == 1)
        TurnReminderOff();
    return result;
}

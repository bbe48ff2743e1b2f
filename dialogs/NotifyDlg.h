#pragma once

#include "dialogs/RoundRectFrameHelper.h"
#include "platform/MessageMap.h"
#include "skin/core/VxDialogImpl.h"
#include "skin/core/VxDialogView.h"

#include <windows.h>

#include <string>

// The notice with a sentence, a second line under it (how far the clock was
// corrected, or nothing) and one button, shown modally over the main dialog
// once the clock has been set (or could not be). DoModal ends with 1 for the
// button and 2 for the close button, Esc and closing.
class CNotifyDlg : public CVxDialogImpl<CNotifyDlg, CVxDialogView, ATL::CWindow,
                                        ATL::CWinTraits<kVxDialogHostStyle, 0>>,
                   public CWHRoundRectFrameHelper<CNotifyDlg>
{
    typedef CVxDialogImpl<CNotifyDlg, CVxDialogView, ATL::CWindow,
                          ATL::CWinTraits<kVxDialogHostStyle, 0>>
        Host;
    typedef CWHRoundRectFrameHelper<CNotifyDlg> RoundFrame;

public:
    // The layer layout of the notice (resource type VXRES).
    static constexpr UINT kLayoutId = 104;
    // Element ids of the layout.
    static constexpr UINT kOkButton = 9001;
    static constexpr UINT kCloseButton = 60001;
    static constexpr UINT kSentenceText = 9002;
    static constexpr UINT kDetailText = 9003;

    // The sentences the main dialog tells.
    static constexpr const wchar_t* kClockSet = L"时间同步完毕";
    static constexpr const wchar_t* kNoRightToSetTheClock = L"没有修改本机时间的权限";
    static constexpr const wchar_t* kServersDisagree = L"授时服务器的时间不一致";
    static constexpr const wchar_t* kNoServerAnswered = L"没有连上授时服务器";
    static constexpr const wchar_t* kNotVerified = L"授时服务器的时间未通过核实";

    // The sentence for setting the clock that ended with error (0: done).
    static std::wstring SentenceForClockSet(DWORD error);

    explicit CNotifyDlg(std::wstring sentence = kClockSet, std::wstring detail = std::wstring())
        : Host(kLayoutId), m_sentence(std::move(sentence)), m_detail(std::move(detail))
    {}

    // clang-format off
    BEGIN_MSG_MAP(CNotifyDlg)
        NOTIFY_ID_HANDLER(kVxDialogViewId, OnViewNotify)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
        CHAIN_MSG_MAP(Host)
        CHAIN_MSG_MAP(RoundFrame)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    END_MSG_MAP()
    // clang-format on

private:
    LRESULT OnViewNotify(int, LPNMHDR header, BOOL& handled);
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    // Screen readers read the notice as it appears.
    LRESULT OnWindowPosChanged(UINT, WPARAM, LPARAM lParam, BOOL& handled);

    const std::wstring m_sentence;
    const std::wstring m_detail;
};

#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

// Runs access_probe.exe (beside the test program) on this process: a screen
// reader in a process of its own, listening out of context until the event
// named by 'until' ("alert" or "reorder"). What it prints goes to a file in
// the temporary folder, read back as it comes.
class AccessProbe
{
public:
    explicit AccessProbe(const wchar_t* until = L"alert")
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        m_outputPath = std::wstring(folder) + L"access_probe_" +
                       std::to_wstring(::GetCurrentProcessId()) + L".txt";
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        const HANDLE output =
            ::CreateFileW(m_outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE)
            return;
        wchar_t program[MAX_PATH];
        const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        std::wstring path(program, length);
        path = path.substr(0, path.find_last_of(L'\\') + 1) + L"access_probe.exe";
        std::wstring commandLine =
            L"\"" + path + L"\" " + std::to_wstring(::GetCurrentProcessId()) + L" " + until;
        STARTUPINFOW startup = {sizeof(startup)};
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        PROCESS_INFORMATION process = {};
        if (::CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &process)) {
            ::CloseHandle(process.hThread);
            m_process = process.hProcess;
        }
        ::CloseHandle(output);
    }
    ~AccessProbe()
    {
        if (m_process != nullptr) {
            if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_process, 1);
            ::CloseHandle(m_process);
        }
        ::DeleteFileW(m_outputPath.c_str());
    }
    AccessProbe(const AccessProbe&) = delete;
    AccessProbe& operator=(const AccessProbe&) = delete;

    bool Started() const { return m_process != nullptr; }
    bool Ended() const { return m_process == nullptr || ::WaitForSingleObject(m_process, 0) == 0; }
    // What it printed so far, UTF-8.
    std::string Output() const
    {
        std::string text;
        const HANDLE file =
            ::CreateFileW(m_outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return text;
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            text.append(buffer, read);
        ::CloseHandle(file);
        // The probe's C runtime writes its lines in text mode.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
    // The lines printed so far that start with 'word' and a space.
    std::string Lines(const std::string& word) const
    {
        std::string lines;
        const std::string text = Output();
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            if (text.compare(at, word.size() + 1, word + " ") == 0)
                lines += text.substr(at, end - at) + "\n";
            at = end + 1;
        }
        return lines;
    }
    bool Printed(const std::string& line) const
    {
        return ("\n" + Output()).find("\n" + line + "\n") != std::string::npos;
    }

private:
    std::wstring m_outputPath;
    HANDLE m_process = nullptr;
};

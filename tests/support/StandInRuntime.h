#pragma once

// Test helpers around the stand-in component runtime, which the build puts
// into its own folder ("standin" beside "bin"), as "radu.dll" and in variants
// that lack one export.

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

namespace standin {

inline std::wstring ExecutableFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// One of the stand-in libraries as built, e.g. L"radu.dll" or
// L"radu-without-uninitialize.dll".
inline std::wstring BuiltRuntime(const wchar_t* file = L"radu.dll")
{
    return ExecutableFolder() + L"..\\standin\\" + file;
}

inline std::wstring TempFile(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, prefix, 0, path);
    return path;
}

inline std::string Narrow(const std::wstring& text)
{
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &result[0], size, nullptr, nullptr);
    return result;
}

// Steers the stand-in of this process (and of the processes it starts) through
// its environment variables, keeps the answer it gives and the record of the
// calls it received in temporary files, and clears everything when it goes.
class CStandInSession
{
public:
    CStandInSession() : m_log(TempFile(L"sil")), m_answer(TempFile(L"sia"))
    {
        Set("STANDIN_RUNTIME_LOG", Narrow(m_log).c_str());
        Set("STANDIN_RUNTIME_ANSWER", Narrow(m_answer).c_str());
    }

    ~CStandInSession()
    {
        for (const char* name :
             {"STANDIN_RUNTIME_LOG", "STANDIN_RUNTIME_ANSWER", "STANDIN_RUNTIME_INIT_RESULT",
              "STANDIN_RUNTIME_UNINIT_RESULT", "STANDIN_RUNTIME_CREATE",
              "STANDIN_RUNTIME_SHOW_RESULT", "STANDIN_RUNTIME_LENGTH", "STANDIN_RUNTIME_FILL"})
            ::SetEnvironmentVariableA(name, nullptr);
        ::DeleteFileW(m_log.c_str());
        ::DeleteFileW(m_answer.c_str());
    }

    CStandInSession(const CStandInSession&) = delete;
    CStandInSession& operator=(const CStandInSession&) = delete;

    void Set(const char* name, const char* value) { ::SetEnvironmentVariableA(name, value); }

    void SetAnswer(const std::string& bytes)
    {
        std::ofstream(Narrow(m_answer), std::ios::binary | std::ios::trunc) << bytes;
    }

    // The calls received so far, one line each.
    std::vector<std::string> Calls() const
    {
        std::ifstream file(Narrow(m_log), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    // How many recorded calls begin with the text.
    size_t CountCalls(const std::string& start) const
    {
        size_t count = 0;
        for (const std::string& line : Calls())
            count += line.compare(0, start.size(), start) == 0 ? 1 : 0;
        return count;
    }

private:
    std::wstring m_log;
    std::wstring m_answer;
};

} // namespace standin

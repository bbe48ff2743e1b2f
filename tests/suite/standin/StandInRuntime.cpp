// A stand-in for the suite's component runtime "radu.dll", for tests. Its one
// component has the pop-up component's layout, built by hand here so that it
// does not share the client's declaration: a wrong slot or a wrong flag word in
// the client shows up as a wrong record or a crash.
//
// Environment variables steer it (read at each call):
//   STANDIN_RUNTIME_LOG          file that gets one line per call (appended)
//   STANDIN_RUNTIME_ANSWER       file whose bytes are the page's answer
//   STANDIN_RUNTIME_INIT_RESULT  what ZvCoInitialize returns (default 0)
//   STANDIN_RUNTIME_UNINIT_RESULT what ZvCoUninitialize returns (default 0)
//   STANDIN_RUNTIME_CREATE       0: ZvCoCreateInstance makes no component
//   STANDIN_RUNTIME_SHOW_RESULT  what ShowPage returns (default 1)
//   STANDIN_RUNTIME_LENGTH       what GetResultLength reports (default: the answer's size)
//   STANDIN_RUNTIME_FILL         1: GetResultText fills the whole buffer, the
//                                answer padded with spaces, without a terminating zero
//
// Built with STANDIN_RUNTIME_IMPORTS_DEPENDENCY, it imports a function of
// "standin-dependency.dll", so that it loads only where that library is found.
#include <windows.h>

#ifdef STANDIN_RUNTIME_IMPORTS_DEPENDENCY
extern "C" __declspec(dllimport) LONG WINAPI StandInDependencyResult();
#endif

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Environment(const char* name, const char* fallback = "")
{
    char value[1024] = {};
    const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value, length)
                                                : std::string(fallback);
}

long EnvironmentNumber(const char* name, long fallback)
{
    const std::string text = Environment(name);
    return text.empty() ? fallback : std::strtol(text.c_str(), nullptr, 0);
}

void Record(const std::string& line)
{
    const std::string path = Environment("STANDIN_RUNTIME_LOG");
    if (path.empty())
        return;
    const HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

std::string ReadAnswer()
{
    std::string answer;
    const std::string path = Environment("STANDIN_RUNTIME_ANSWER");
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return answer;
    char chunk[65536];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        answer.append(chunk, read);
    std::fclose(file);
    return answer;
}

std::string Utf8(LPCWSTR text)
{
    if (text == nullptr)
        return "(null)";
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

struct Component;

// The pop-up component's virtual table: IUnknown in the COM calling form, two
// slots the client never calls, then three ordinary (this-call) members.
struct ComponentTable
{
    HRESULT(__stdcall* queryInterface)(Component*, REFIID, void**);
    ULONG(__stdcall* addRef)(Component*);
    ULONG(__stdcall* release)(Component*);
    void(__thiscall* reserved1)(Component*);
    void(__thiscall* reserved2)(Component*);
    int(__thiscall* showPage)(Component*, LPCWSTR, LPCSTR);
    void(__thiscall* getResultText)(Component*, LPSTR, int);
    int(__thiscall* getResultLength)(Component*);
};

const DWORD kStatePattern = 0x5EB1C0DE;

// The flag is the thirteenth 32-bit word; the eleven words between the table
// and the flag carry a pattern that the client must leave alone.
struct Component
{
    const ComponentTable* table;
    DWORD state[11];
    LONG flag;
    LONG references;
    std::string* answer;
};
static_assert(offsetof(Component, flag) == 12 * sizeof(DWORD), "the flag is the 13th word");

HRESULT __stdcall QueryInterface(Component* self, REFIID, void** object)
{
    Record("QueryInterface");
    *object = self;
    ++self->references;
    return S_OK;
}

ULONG __stdcall AddRef(Component* self)
{
    return ++self->references;
}

ULONG __stdcall Release(Component* self)
{
    const LONG left = --self->references;
    Record("Release " + std::to_string(left));
    if (left == 0) {
        delete self->answer;
        delete self;
    }
    return left;
}

void __thiscall Reserved(Component*)
{
    Record("reserved slot called");
}

int __thiscall ShowPage(Component* self, LPCWSTR page, LPCSTR parameters)
{
    bool stateIntact = true;
    for (DWORD word : self->state)
        stateIntact = stateIntact && word == kStatePattern;
    Record("ShowPage page=" + Utf8(page) + " parameters=[" +
           (parameters != nullptr ? std::string(parameters) : std::string("(null)")) + "] flag=" +
           std::to_string(self->flag) + (stateIntact ? " state=intact" : " state=damaged"));
    *self->answer = ReadAnswer();
    return static_cast<int>(EnvironmentNumber("STANDIN_RUNTIME_SHOW_RESULT", 1));
}

void __thiscall GetResultText(Component* self, LPSTR buffer, int capacity)
{
    Record("GetResultText capacity=" + std::to_string(capacity));
    if (buffer == nullptr || capacity <= 0)
        return;
    const std::string& answer = *self->answer;
    const size_t room = static_cast<size_t>(capacity);
    if (EnvironmentNumber("STANDIN_RUNTIME_FILL", 0) != 0) {
        std::memset(buffer, ' ', room);
        std::memcpy(buffer, answer.data(), answer.size() < room ? answer.size() : room);
        return;
    }
    const size_t copied = answer.size() < room - 1 ? answer.size() : room - 1;
    std::memcpy(buffer, answer.data(), copied);
    buffer[copied] = '\0';
}

int __thiscall GetResultLength(Component* self)
{
    Record("GetResultLength");
    return static_cast<int>(
        EnvironmentNumber("STANDIN_RUNTIME_LENGTH", static_cast<long>(self->answer->size())));
}

const ComponentTable kComponentTable = {QueryInterface, AddRef,   Release,       Reserved,
                                        Reserved,       ShowPage, GetResultText, GetResultLength};

const CLSID kClassId = {
    0x7EB1EEFB, 0x2A59, 0x4E8E, {0xB6, 0x5E, 0xA4, 0x56, 0x6B, 0x72, 0x22, 0x80}};
const IID kInterfaceId = {
    0x7CEC9C68, 0x56A2, 0x4124, {0xAE, 0xFF, 0x36, 0x3D, 0x1A, 0x30, 0x6A, 0x44}};

} // namespace

extern "C" {

LONG WINAPI ZvCoInitialize(LONG reserved)
{
    Record("ZvCoInitialize " + std::to_string(reserved));
#ifdef STANDIN_RUNTIME_IMPORTS_DEPENDENCY
    return StandInDependencyResult() + EnvironmentNumber("STANDIN_RUNTIME_INIT_RESULT", 0);
#else
    return EnvironmentNumber("STANDIN_RUNTIME_INIT_RESULT", 0);
#endif
}

LONG WINAPI ZvCoCreateInstance(const CLSID& classId, const IID& interfaceId, void** object)
{
    const bool known = IsEqualCLSID(classId, kClassId) && IsEqualIID(interfaceId, kInterfaceId);
    Record(std::string("ZvCoCreateInstance ") + (known ? "popup" : "unknown"));
    if (!known || EnvironmentNumber("STANDIN_RUNTIME_CREATE", 1) == 0)
        return E_NOINTERFACE;
    Component* component = new Component{&kComponentTable, {}, 0, 1, new std::string};
    for (DWORD& word : component->state)
        word = kStatePattern;
    *object = component;
    return S_OK;
}

LONG WINAPI ZvFreeUnusedLib()
{
    Record("ZvFreeUnusedLib");
    return 0;
}

LONG WINAPI ZvCoUninitialize()
{
    Record("ZvCoUninitialize");
    return EnvironmentNumber("STANDIN_RUNTIME_UNINIT_RESULT", 0);
}

} // extern "C"

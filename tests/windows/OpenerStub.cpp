// Stands in for the mail program and the web browser that the Windows shell starts for a link:
// appends each argument it is started with, in UTF-8, one a line, to the file OPENER_LOG names.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const wchar_t* logName = _wgetenv(L"OPENER_LOG");
    if (argv == nullptr || logName == nullptr)
        return 1;
    FILE* log = _wfopen(logName, L"ab");
    if (log == nullptr)
        return 1;
    for (int i = 1; i < argc; ++i) {
        const int wide = static_cast<int>(std::wcslen(argv[i]));
        std::string utf8(
            static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, argv[i], wide, nullptr, 0, nullptr, nullptr)),
            '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], wide, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                            nullptr);
        utf8 += '\n';
        std::fwrite(utf8.data(), 1, utf8.size(), log);
    }
    std::fclose(log);
    LocalFree(argv);
    return 0;
}

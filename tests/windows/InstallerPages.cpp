// Goes through an installer's wizard as a user does, page by page, and writes down what each page
// shows before it is changed: its controls with their texts, whether each text has room in its
// control (the lines it needs against the lines it has, and the lines it is written in; not for the
// line of the step under way), the boxes' check marks, and a picture of the page. Message boxes are
// written down too, and answered.
// On each page it presses "Next", on the folder page after typing the folder it is given, and
// clears the boxes it is told to.
//
// Usage: installer_pages INSTALLER OUTPUT_FOLDER [--folder PATH] [--answer yes|no] [--uncheck TEXT]...
// Writes OUTPUT_FOLDER/pages.txt (UTF-8), OUTPUT_FOLDER/page-N.bmp and message-N.bmp; the exit
// code is the installer's. An installer that shows nothing new and does not end for two minutes is
// ended, with what it shows written down, and the exit code is 124.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int wide = static_cast<int>(text.size());
    std::string out(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, out.data(), static_cast<int>(out.size()), nullptr,
                        nullptr);
    return out;
}

std::wstring windowText(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

// One line of the report: no line breaks inside a text.
std::string oneLine(const std::wstring& text) {
    std::wstring flat;
    for (wchar_t c : text) {
        if (c == L'\r')
            continue;
        flat += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    }
    return utf8(flat);
}

struct Options {
    std::wstring installer, output, folder, answer = L"yes";
    std::vector<std::wstring> uncheck;
};

std::vector<HWND> descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

std::vector<HWND> visibleWindowsOf(DWORD process) {
    ProcessWindows search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* found = reinterpret_cast<ProcessWindows*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == found->process && IsWindowVisible(window))
                found->windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

// The lines a static text needs at its control's width and font, the lines it has room for, and
// the lines it is written in (more needed than written: a line of it wraps).
struct Fit {
    int needed = 0, room = 0, written = 1;
};
Fit fitOf(HWND control, const std::wstring& text) {
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old =
        SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    RECT needed = {0, 0, client.right, 0};
    DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    const int line = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
    int written = 1;
    for (wchar_t c : text)
        written += c == L'\n';
    return {static_cast<int>(needed.bottom) / line, static_cast<int>(client.bottom) / line, written};
}

// The window as it is on the screen, frame included, as a 24-bit BMP file.
void savePicture(HWND window, const std::wstring& path) {
    RECT place;
    GetWindowRect(window, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + size;
    if (FILE* out = _wfopen(path.c_str(), L"wb")) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        std::fwrite(bits, 1, size, out);
        std::fclose(out);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Waits until the window's thread is back in its message loop, where alone it answers another
// process's message: whatever it was building for the window (a page's controls, their texts and
// check marks) is then built. False when it does not answer within the patience given.
bool settled(HWND window, DWORD patience) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, patience, &result) != 0;
}

bool isCheckBox(HWND control) {
    const auto style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return className(control) == L"Button" && (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX);
}

bool hasClass(HWND window, const wchar_t* kind) {
    for (HWND control : descendants(window))
        if (className(control) == kind && IsWindowVisible(control))
            return true;
    return false;
}

// The line of the step under way on the page of the installation's progress: NSIS writes each step
// there (a file's or a command's whole path among them), many a second, so what a reading finds in
// it, and whether that fits, depends on the moment; the list of details holds every step whole.
constexpr int kStepLine = 1006;

// Everything the window shows, one control a line.
std::string describe(HWND window) {
    std::string out = "caption: " + oneLine(windowText(window)) + "\n";
    const bool progress = hasClass(window, L"msctls_progress32");
    for (HWND control : descendants(window)) {
        if (!IsWindowVisible(control))
            continue;
        const std::wstring kind = className(control);
        const std::wstring text = windowText(control);
        if (kind == L"#32770")
            continue;
        char head[64];
        std::snprintf(head, sizeof head, "control %d ", GetDlgCtrlID(control));
        out += head + utf8(kind);
        if (kind == L"Static" && progress && GetDlgCtrlID(control) == kStepLine) {
            out += " step under way";
        } else if (kind == L"Static" && !text.empty()) {
            const Fit fit = fitOf(control, text);
            char lines[64];
            std::snprintf(lines, sizeof lines, " lines %d of %d, written %d", fit.needed, fit.room,
                          fit.written);
            out += lines;
        }
        if (isCheckBox(control))
            out += SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? " checked" : " unchecked";
        if (!IsWindowEnabled(control))
            out += " disabled";
        out += ": " + oneLine(text) + "\n";
    }
    return out;
}

HWND controlOf(HWND window, int id, const wchar_t* kind) {
    for (HWND control : descendants(window))
        if (GetDlgCtrlID(control) == id && className(control) == kind && IsWindowVisible(control))
            return control;
    return nullptr;
}

// The page dialog inside the wizard: NSIS shows one page at a time as a child dialog.
HWND pageOf(HWND wizard) {
    for (HWND child : descendants(wizard))
        if (GetParent(child) == wizard && className(child) == L"#32770" && IsWindowVisible(child))
            return child;
    return nullptr;
}

bool parse(Options& options) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 3)
        return false;
    options.installer = argv[1];
    options.output = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        if (name == L"--folder")
            options.folder = argv[i + 1];
        else if (name == L"--answer")
            options.answer = argv[i + 1];
        else if (name == L"--uncheck")
            options.uncheck.push_back(argv[i + 1]);
        else
            return false;
    }
    LocalFree(argv);
    return true;
}

} // namespace

int main() {
    Options options;
    if (!parse(options)) {
        std::fputs("usage: installer_pages INSTALLER OUTPUT_FOLDER [--folder PATH] [--answer yes|no] "
                   "[--uncheck TEXT]...\n",
                   stderr);
        return 2;
    }
    FILE* report = _wfopen((options.output + L"\\pages.txt").c_str(), L"wb");
    if (report == nullptr)
        return 2;

    std::wstring command = L"\"" + options.installer + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(options.installer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return 2;

    int pages = 0, messages = 0;
    HWND lastPage = nullptr, lastMessage = nullptr;
    std::wstring lastTitle;
    // Far longer than a healthy installer takes from one page to the next, or to its end after the
    // last one, its files copied included.
    constexpr DWORD kPatience = 120000;
    DWORD lastSeen = GetTickCount();
    while (WaitForSingleObject(process.hProcess, 200) == WAIT_TIMEOUT) {
        if (GetTickCount() - lastSeen > kPatience) {
            std::fprintf(report,
                         "no new page or message, and no end, within %lu s after %d pages and %d messages\n",
                         kPatience / 1000, pages, messages);
            for (HWND window : visibleWindowsOf(process.dwProcessId))
                std::fprintf(report, "shown\n%s\n", describe(window).c_str());
            std::fclose(report);
            TerminateProcess(process.hProcess, 124);
            WaitForSingleObject(process.hProcess, 10000);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            return 124;
        }
        for (HWND window : visibleWindowsOf(process.dwProcessId)) {
            // A message box: no wizard's footer (the control 1028); its text is the control 0xFFFF.
            if (GetDlgItem(window, 1028) == nullptr) {
                HWND yes = GetDlgItem(window, IDYES), no = GetDlgItem(window, IDNO),
                     ok = GetDlgItem(window, IDOK);
                if (window == lastMessage || (yes == nullptr && ok == nullptr))
                    continue;
                if (!settled(window, kPatience))
                    continue;
                lastMessage = window;
                HWND text = GetDlgItem(window, 0xFFFF);
                lastSeen = GetTickCount();
                std::fprintf(report, "message\ncaption: %s\ntext: %s\n\n",
                             oneLine(windowText(window)).c_str(),
                             text != nullptr ? oneLine(windowText(text)).c_str() : "");
                std::fflush(report);
                wchar_t name[32];
                std::swprintf(name, 32, L"\\message-%d.bmp", ++messages);
                savePicture(window, options.output + name);
                PostMessageW(yes == nullptr ? ok : options.answer == L"yes" ? yes : no, BM_CLICK, 0, 0);
                continue;
            }
            // A page of the wizard, written down once it is built and once only. The page of the
            // installation's progress goes on to the next by itself.
            HWND page = pageOf(window);
            HWND title = GetDlgItem(window, 1037);
            const std::wstring titleText = title != nullptr ? windowText(title) : std::wstring();
            if (page == nullptr || (page == lastPage && titleText == lastTitle))
                continue;
            if (!settled(window, kPatience) || pageOf(window) != page)
                continue;
            lastPage = page;
            lastTitle = titleText;
            lastSeen = GetTickCount();
            ++pages;
            std::fprintf(report, "page %d\n%s\n", pages, describe(window).c_str());
            std::fflush(report);
            wchar_t name[32];
            std::swprintf(name, 32, L"\\page-%d.bmp", pages);
            savePicture(window, options.output + name);
            if (hasClass(page, L"msctls_progress32"))
                continue;
            HWND folder = controlOf(page, 1019, L"Edit");
            if (folder != nullptr && !options.folder.empty())
                SendMessageW(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(options.folder.c_str()));
            for (HWND control : descendants(page))
                for (const std::wstring& text : options.uncheck)
                    if (isCheckBox(control) && windowText(control).find(text) != std::wstring::npos)
                        SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
            PostMessageW(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
        }
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::fprintf(report, "exit code %lu\n", static_cast<unsigned long>(code));
    std::fclose(report);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// A hidden window that lives for the whole test session. While it exists,
// Wine's desktop process stays up, so a test's first window neither waits for
// the desktop to start nor hands the test's output pipe to a new desktop
// process that outlives the test. With a file path as its argument it creates
// that file once its window exists, so the session can wait for it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR ready_file, int) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = instance;
    window_class.lpszClassName = "ZelvorTestKeepAlive";
    RegisterClassA(&window_class);
    CreateWindowExA(0, window_class.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    if (ready_file && ready_file[0]) {
        HANDLE ready =
            CreateFileA(ready_file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

// A hidden window that lives for the whole test session. While it exists,
// Wine's desktop process stays up, so a test's first window neither waits for
// the desktop to start nor hands the test's output pipe to a new desktop
// process that outlives the test.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = instance;
    window_class.lpszClassName = "ZelvorTestKeepAlive";
    RegisterClassA(&window_class);
    CreateWindowExA(0, window_class.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

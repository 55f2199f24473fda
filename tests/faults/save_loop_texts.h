#pragma once
// The two documents fault_save_loop.exe alternates: of different lengths and
// with different lines everywhere, so that any mix of them is seen.

#include <string>

inline std::string SaveLoopText(int which) {
    std::string text = which == 0 ? "# first\r\n" : "# the second document\r\n";
    for (int line = 0; line < 400; ++line) {
        text += "key_" + std::to_string(line) + " = " + std::to_string(which == 0 ? line : line * 7919 + 13) + "\r\n";
    }
    return text;
}

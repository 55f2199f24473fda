#pragma once
// What the settings fuzz targets expect a stored string to read back as.

#include <string>

// What get_string gives back for a set_string value: only \\ and \" decode.
inline std::string read_back_of(const std::string& value) {
    std::string expected;
    for (char c : value) {
        if (c == '\t') expected += "\\t";
        else if (c == '\n') expected += "\\n";
        else if (c == '\r') expected += "\\r";
        else expected += c;
    }
    return expected;
}

#pragma once

#include <string>

// The text without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string Trim(const std::string& text);

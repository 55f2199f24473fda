#pragma once

#include <string>
#include <string_view>

// The text without leading and trailing blanks, tabs, carriage returns and
// line feeds; other control characters stay.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);

// True when `text` ends in `suffix`, ASCII letters matched in either case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

#pragma once

#include <functional>
#include <string>
#include <string_view>

// Takes one line of a child's output, without its terminator. An empty sink
// discards lines.
using LineSink = std::function<void(const std::string&)>;

// Appends the bytes to the pending line; every carriage return or line feed
// ends it, and a non-empty pending line then goes to the sink. Blank lines and
// the second half of a CR LF pair therefore produce nothing.
void SplitOutputLines(std::string& pending, std::string_view bytes, const LineSink& sink);

// Hands a non-empty pending line to the sink and empties it.
void FlushPendingLine(std::string& pending, const LineSink& sink);

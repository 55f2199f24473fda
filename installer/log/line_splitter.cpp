#include "installer/log/line_splitter.h"

void SplitOutputLines(std::string& pending, std::string_view bytes, const LineSink& sink) {
    size_t start = 0;
    for (;;) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            pending.append(bytes.substr(start));
            return;
        }
        pending.append(bytes.substr(start, end - start));
        FlushPendingLine(pending, sink);
        start = end + 1;
    }
}

void FlushPendingLine(std::string& pending, const LineSink& sink) {
    if (pending.empty()) return;
    if (sink) sink(pending);
    pending.clear();
}

#include "launcher/settings/settings_document.h"

#include "common/text_number.h"
#include "common/text_trim.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

// ASCII only: other bytes of the ANSI code page are left as they are.
std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The lower-cased key of a key line, or nothing for blank lines, comments,
// table headers and lines without '='.
std::optional<std::string> line_key(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '[') return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return lower_ascii(TrimView(trimmed.substr(0, equals)));
}

bool is_table_header(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    return !trimmed.empty() && trimmed.front() == '[';
}

bool is_blank_or_comment(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    return trimmed.empty() || trimmed.front() == '#';
}

// Where a missing key's line goes: after the last key or ordinary line above
// the first table header, so that comments and blank lines directly above the
// header stay with it; directly before the header when there is none. A
// reader of the file would take a key below a header for one of its table.
size_t new_key_line(const std::vector<std::string>& lines) {
    const auto header =
        std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return is_table_header(line); });
    if (header == lines.end()) return lines.size();
    auto after = header;
    while (after != lines.begin() && is_blank_or_comment(*(after - 1))) --after;
    return static_cast<size_t>((after == lines.begin() ? header : after) - lines.begin());
}

bool quoted_by(std::string_view value, char quote) {
    return value.size() >= 2 && value.front() == quote && value.back() == quote;
}

// Only \\ and \" are escapes; any other backslash stands for itself.
std::string unescape_quoted(std::string_view inner) {
    std::string decoded;
    decoded.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size() && (inner[i + 1] == '\\' || inner[i + 1] == '"')) ++i;
        decoded += inner[i];
    }
    return decoded;
}

}  // namespace

std::string escape_value(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '"': escaped += "\\\""; break;
        case '\\': escaped += "\\\\"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

void SettingsDocument::load_text(std::string_view text) {
    lines.clear();
    key_index.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        } else if (end > start && text[end - 1] == '\r') {
            --end;
        }
        std::string line(text.substr(start, end - start));
        if (const auto key = line_key(line)) key_index[*key] = lines.size();
        lines.push_back(std::move(line));
        start = next;
    }
}

std::string SettingsDocument::to_text() const {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string SettingsDocument::get_string(std::string_view key, std::string_view fallback) const {
    const auto found = key_index.find(lower_ascii(key));
    if (found == key_index.end()) return std::string(fallback);
    const std::string& line = lines[found->second];
    const std::string_view value = TrimView(std::string_view(line).substr(line.find('=') + 1));
    if (quoted_by(value, '"') || quoted_by(value, '\'')) return unescape_quoted(value.substr(1, value.size() - 2));
    return std::string(value);
}

int32_t SettingsDocument::get_int(std::string_view key, int32_t fallback) const {
    const std::string text = get_string(key, "");
    if (text.empty()) return fallback;
    return ParseLeadingInt32(text).value_or(fallback);
}

bool SettingsDocument::get_bool(std::string_view key, bool fallback) const {
    const std::string text = lower_ascii(get_string(key, ""));
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return fallback;
}

void SettingsDocument::set_raw(std::string_view key, std::string_view text) {
    std::string line(key);
    line += " = ";
    line += text;
    const std::string lower = lower_ascii(key);
    const auto found = key_index.find(lower);
    if (found != key_index.end()) {
        lines[found->second] = std::move(line);
        return;
    }
    const size_t at = new_key_line(lines);
    for (auto& entry : key_index) {
        if (entry.second >= at) ++entry.second;
    }
    key_index[lower] = at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void SettingsDocument::set_string(std::string_view key, std::string_view value) {
    set_raw(key, "\"" + escape_value(value) + "\"");
}

void SettingsDocument::set_int(std::string_view key, int32_t value) { set_raw(key, std::to_string(value)); }

void SettingsDocument::set_bool(std::string_view key, bool value) { set_raw(key, value ? "true" : "false"); }

// The game starts from its own folder with an environment block of its own.
// The launcher does not wait for it.

#include "launcher/graphics/game_launch.h"

#include "common/file_system.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>

namespace {

struct EnvironmentStringsTraits {
    using Value = wchar_t*;
    static Value empty() { return nullptr; }
    static void close(Value block) { FreeEnvironmentStringsW(block); }
};

// The launcher's own environment, one "NAME=value" entry each; false with
// the system's code when it cannot be read.
bool own_environment(std::vector<std::wstring>& entries, DWORD& error) {
    const UniqueResource<EnvironmentStringsTraits> block(GetEnvironmentStringsW());
    if (!block) {
        error = GetLastError();
        return false;
    }
    for (const wchar_t* entry = block.get(); *entry; entry += std::wstring_view(entry).size() + 1) {
        entries.emplace_back(entry);
    }
    return true;
}

}  // namespace

GameStart start_game(const std::string& game_folder, const std::vector<EnvironmentVariable>& variables) {
    const std::string game = game_folder + "\\" + kGameExecutable;
    if (!PathExists(game) || IsDirectory(game)) {
        return {GameStart::Outcome::missing, 0};
    }

    std::vector<std::wstring> inherited;
    DWORD error = 0;
    if (!own_environment(inherited, error)) return {GameStart::Outcome::failed, error};
    std::vector<std::wstring> rows;
    for (const EnvironmentVariable& variable : variables) {
        const std::string row = variable.name + "=" + variable.value;
        std::wstring wide = AnsiToWide(row);
        // The name alone converts to something: an empty result is a failed conversion.
        if (wide.empty()) return {GameStart::Outcome::failed, ERROR_NO_UNICODE_TRANSLATION};
        rows.push_back(std::move(wide));
    }
    std::wstring block = environment_block(inherited, rows);

    std::string command_line = "\"" + game + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, block.data(),
                        game_folder.c_str(), &startup, &started)) {
        return {GameStart::Outcome::failed, GetLastError()};
    }
    { const UniqueProcessInformation close_at_once(started); }
    return {GameStart::Outcome::started, 0};
}

// Arbitrary bytes as a settings file: the record the window reads from it,
// stored and read back, is the record it read, and from then on a store and
// a read change nothing.

#include "fuzz/settings_read_back.h"
#include "launcher/graphics/launcher_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

LauncherSettings stored_and_read(SettingsDocument& document, const LauncherSettings& settings) {
    store_launcher_settings(document, settings);
    return launcher_settings_from(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsDocument document;
    document.load_text(std::string_view(reinterpret_cast<const char*>(data), size));
    const LauncherSettings read = launcher_settings_from(document);
    const LauncherSettings again = stored_and_read(document, read);

    LauncherSettings expected = read;
    for (size_t row = 0; row < expected.keyboard.bindings.size(); ++row) {
        expected.keyboard.bindings[row] = read_back_of(read.keyboard.bindings[row]);
    }
    require(again == expected);
    require(stored_and_read(document, again) == again);
    return 0;
}

// Saves the settings file through the launcher's own save, alternating two
// documents without end, until it is killed. Used by the kill tests.
//
//   fault_save_loop.exe <settings file>

#include "launcher/settings/settings_document.h"
#include "tests/faults/save_loop_texts.h"

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fault_save_loop <settings file>\n");
        return 2;
    }
    SettingsDocument documents[2];
    documents[0].load_text(SaveLoopText(0));
    documents[1].load_text(SaveLoopText(1));
    for (unsigned long long save = 0;; ++save) {
        if (const FileReplacement saved = documents[save % 2].save(argv[1]); !saved.replaced()) {
            std::fprintf(stderr, "save %llu failed (error %lu)\n", save, saved.error);
            return 1;
        }
    }
}

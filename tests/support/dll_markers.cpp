#include "tests/support/dll_markers.h"

#include "common/win_handles.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

MarkerDlls::MarkerDlls(const std::string& folder, const std::string& program, const std::vector<std::string>& names)
    : folder_(folder), overrides_("Software\\Wine\\AppDefaults\\" + program + "\\DllOverrides"), names_(names) {
    // Per program name, in the session's registry: the programs of that name
    // look for a DLL of each name on the search path first, and a program
    // whose folder holds none takes Wine's own from System32.
    for (const std::string& name : names_) {
        EXPECT_TRUE(CopyFileA((TestBinDir() + "\\marker_dll.dll").c_str(), (folder_ + "\\" + name).c_str(), FALSE))
            << name;
        const std::string stem = name.substr(0, name.rfind('.'));
        EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, overrides_.c_str(), stem.c_str(), REG_SZ, "native,builtin", 15),
                  ERROR_SUCCESS);
    }
}

MarkerDlls::~MarkerDlls() { RegDeleteTreeA(HKEY_CURRENT_USER, overrides_.c_str()); }

std::vector<std::string> MarkerDlls::Loaded() const {
    std::vector<std::string> loaded;
    for (const std::string& name : names_) {
        if (FileExists(folder_ + "\\" + name + ".loaded")) loaded.push_back(name);
    }
    return loaded;
}

std::string LoadedModulePath(unsigned long processId, const std::string& name) {
    UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot) return {};
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot.get(), &module); more; more = Module32Next(snapshot.get(), &module)) {
        if (lstrcmpiA(module.szModule, name.c_str()) == 0) return module.szExePath;
    }
    return {};
}

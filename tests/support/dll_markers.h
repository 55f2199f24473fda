#pragma once
// Marker DLLs (fixtures/marker_dll.c) beside a program under the names of the
// DLLs it uses, which Wine prefers to its own for programs of that file name
// while a MarkerDlls lives: a marker that was loaded shows that the program
// took a DLL from its own folder, as Windows would for a DLL that is not one
// of its Known DLLs unless the program limits the search.

#include <string>
#include <vector>

class MarkerDlls {
public:
    // program: the file name of the program, e.g. "Settings.exe"; names: e.g.
    // "winhttp.dll", placed in `folder`.
    MarkerDlls(const std::string& folder, const std::string& program, const std::vector<std::string>& names);
    ~MarkerDlls();
    MarkerDlls(const MarkerDlls&) = delete;
    MarkerDlls& operator=(const MarkerDlls&) = delete;

    // The names whose marker was loaded.
    std::vector<std::string> Loaded() const;

private:
    std::string folder_;
    std::string overrides_;
    std::vector<std::string> names_;
};

// The path of the module of this name loaded in the process, or empty.
std::string LoadedModulePath(unsigned long processId, const std::string& name);

#pragma once
// Both programs hand UTF-8 paths to the A functions, which holds only with the
// manifest's UTF-8 code page. Windows honours it from Windows 10 version 1903;
// an older one ignores it (GetACP() is then not 65001) and silently changes
// names outside its legacy code page ("Łódź" would become "Lodz"), so the
// programs stop with this message instead.

inline constexpr unsigned kUtf8CodePage = 65001;
inline constexpr const char* kCodePageTitle = "Windows Update Required";
inline constexpr const char* kCodePageMessage =
    "This program needs Windows 10 version 1903 (May 2019 Update) or later. On this version of Windows, folder "
    "and file names with characters outside the system's language setting would be changed without notice. Please "
    "update Windows and run it again.";

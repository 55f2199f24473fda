#pragma once

#include <string>

// Lists the installation in destDir in Apps & features: for all users when
// this run may write there, else for this user. A failure is logged as a
// warning and does not end the install.
void RegisterUninstallEntry(const std::string& destDir);

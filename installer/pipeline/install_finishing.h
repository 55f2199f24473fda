#pragma once

#include <cstdint>
#include <string>

// The steps after a successful build: launcher, licenses, icon, logs, first
// settings file, saves folder, access rights, shortcuts and install notes.
// No step fails the run.
void FinishInstall(const std::string& destDir, int32_t jobs);

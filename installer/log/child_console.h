#pragma once
// Whether a program the runners start needs a console of its own.

#include <string>
#include <string_view>

// True for the command interpreters (cmd, powershell, pwsh): every console
// program their commands start would open a console window of its own if they
// had none, and PowerShell makes itself a visible one when it starts without.
// Any other program the installer starts is one console program whose output
// goes to the runner's pipe: it runs without a console, which spares Windows
// (and Wine) starting a console host for it.
bool ChildNeedsConsole(std::string_view commandLine);

// The program the command line starts: its first word, without the quotes.
std::string CommandProgram(std::string_view commandLine);

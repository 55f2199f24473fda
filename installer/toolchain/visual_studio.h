#pragma once
// Texts of the Visual Studio stage that depend only on their inputs.

#include "installer/toolchain/program_files.h"

#include <cstdint>
#include <string>
#include <vector>

// Exactly eight upper-case hexadecimal digits with leading zeros.
std::string Hex8(uint32_t value);

// The code-12 message for a bootstrapper exit code that left no usable
// installation, with the disk-full or cancelled-or-fatal hint when one applies.
std::string VsInstallerFailureMessage(uint32_t exitCode);

// The warning logged when the bootstrapper failed but the tools are there anyway.
std::string VsInstallerExitWarning(uint32_t exitCode);

// The code-23 message for a downloaded bootstrapper whose Authenticode
// signature did not verify; `trustResult` is WinVerifyTrust's result and
// `deleteFailure` why the file could not be deleted (empty: it was).
std::string BootstrapperSignatureMessage(uint32_t trustResult, const std::string& deleteFailure);

// The code-23 message for a bootstrapper with a valid signature from another
// signer than Microsoft; `organisation` is the signer's (empty when it has
// none), `deleteFailure` as above.
std::string BootstrapperSignerMessage(const std::string& organisation, const std::string& deleteFailure);

// `temp` is the value of TEMP, or null when it is not set.
std::string BootstrapperFile(const char* temp, const std::string& fallbackFolder, const std::string& fileName);

// A double quote, the vswhere path, then the arguments, which begin with the closing quote.
std::string VswhereCommandLine(const std::string& vswhere, const std::string& arguments);

// Where vswhere is looked for, in order: below Program Files (x86), then
// Program Files; a folder the system could not name gives no candidate.
std::vector<std::string> VswhereCandidates(const ProgramFilesFolders& folders);

// The line logged when the bootstrapper's exit code asks for a restart.
std::string BuildToolsRestartLine();

// A failure after Build Tools were installed without the restart they asked
// for: the message, then what the pending restart means for it.
std::string WithPendingRestart(const std::string& message);

#pragma once
// Command lines and lists of the SDK stage that depend only on their inputs.

#include <string>
#include <vector>

// The path (UTF-8) as a PowerShell single-quoted string: every single quote
// doubled, the typographic ones (U+2018..U+201B) too.
std::string PowerShellQuote(const std::string& path);

// The program and both paths each in double quotes.
std::string TarCommandLine(const std::string& tar, const std::string& archive, const std::string& folder);

// `powershell` is the text the command line starts with ("powershell.exe").
std::string ExpandArchiveCommandLine(const std::string& powershell, const std::string& archive,
                                     const std::string& folder);

// `--sdk-url` first when given, then the built-in URLs in order.
std::vector<std::string> SdkMirrorList(const std::string& sdkUrl, const std::vector<std::string>& builtInUrls);

#pragma once
// Replacing a whole file so that it holds either its old or its new text at
// every moment, also when the program ends midway or the power goes.

#include <string>

// Writes `text` to path + ".tmp", flushes it to disk and moves it over path.
// 0 when the replacement succeeded, else the code of the call that failed
// (ERROR_WRITE_FAULT for a short write); on failure the former file is
// intact. A sharing or access error of the creation or the move (a virus
// scanner or the indexer opening the new file) is tried again for a while
// first.
unsigned long replace_file_text(const std::string& path, const std::string& text);

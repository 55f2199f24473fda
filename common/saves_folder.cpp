#include "common/saves_folder.h"

#include "common/path_text.h"

std::string SavesFolderIn(const std::string& documents) { return JoinPath(documents, kSavesFolderName); }

#include "common/saves_folder.h"

std::string SavesFolderIn(const std::string& documents) {
    std::string folder = documents;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + "\\" + kSavesFolderName;
}

#include "installer/pipeline/preflight_text.h"

std::string IsoIsFolderMessage(const std::string& isoPath) {
    return isoPath + " is a folder, not a disc image file. Choose the disc image (.iso) itself.";
}

std::string FileInTheWayMessage(const std::string& folder) {
    return "A file named " + folder + " is in the way of the installation folder. Move it, or choose another folder.";
}

std::string FolderNotWritableMessage(const std::string& folder, bool controlledFolder) {
    const std::string lead = "The installation folder cannot be written: " + folder + ".";
    if (controlledFolder) {
        return lead +
               " It lies in a folder that Windows Security's Controlled folder access protects, which may be blocking "
               "ZelvorInstaller.exe; administrator rights do not lift that block. Allow the installer under Windows "
               "Security > Ransomware protection > Allow an app through Controlled folder access, or choose another "
               "folder.";
    }
    return lead + " Choose a folder this account can write, or run setup as administrator.";
}

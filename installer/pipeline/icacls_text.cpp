#include "installer/pipeline/icacls_text.h"

std::string IcaclsGrantCommandLine(const std::string& icacls, const std::string& folder, const std::string& sid) {
    return "\"" + icacls + "\" \"" + folder + "\" /grant *" + sid + ":(OI)(CI)M /T /C /L /Q";
}

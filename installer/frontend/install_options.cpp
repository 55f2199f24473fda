#include "installer/frontend/install_options.h"

InstallOptions installOptions;

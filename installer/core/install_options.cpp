#include "installer/core/install_options.h"

InstallOptions installOptions;

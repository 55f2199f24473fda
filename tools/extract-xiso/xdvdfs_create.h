#pragma once

#include "tools/extract-xiso/xdvdfs_extract.h"

#include <ostream>
#include <string>

// Writes a plain game-partition image of everything below `folder`, one
// "adding" line per file. Names that an extraction would refuse are refused here.
TreeTotals CreateImage(const std::string& folder, const std::string& imagePath, std::ostream& out);

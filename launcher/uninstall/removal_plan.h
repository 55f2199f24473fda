#pragma once
// Which of the game folder's files a removal takes away: what the record of
// the installation names, and what the programs themselves make there by
// known names. Everything else is the player's and stays.

#include "common/install_record.h"

#include <set>
#include <string>
#include <vector>

enum class ItemFate {
    remove,       // a file, or a link in place of a file or folder of ours
    open_up,      // a folder: its contents as planned, then itself once empty
    remove_last,  // Settings.exe and the record, which a second run needs until the rest is gone
    keep,
};

// The record's names, compared as Windows compares names.
struct RemovalRule {
    std::set<std::string> files;
    std::set<std::string> folders;
};
RemovalRule removal_rule(const std::vector<RecordEntry>& record);

// The fate of an item below the game folder, named relative to it ("logs\velmora2010_3.log").
ItemFate item_fate(const RemovalRule& rule, const std::string& relative, bool folder);

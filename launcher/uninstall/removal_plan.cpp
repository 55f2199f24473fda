#include "launcher/uninstall/removal_plan.h"

#include "common/path_text.h"
#include "common/saves_folder.h"

namespace {

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the launcher and the installer leave in the folder beside the
// installed files, in lower case: backups and half-written replacements of
// the settings, the update check's result, the launcher put aside by a
// reinstall, the installer's write probe.
bool made_by_the_programs(const std::string& name) {
    for (const char* known : {"settings.exe.old", "velmora2010.toml.tmp", "update_check_result.txt",
                              "update_check_result.txt.tmp", ".write_test_tmp"}) {
        if (name == known) return true;
    }
    return starts_with(name, "velmora2010.toml.bak-reset-");
}

}  // namespace

RemovalRule removal_rule(const std::vector<RecordEntry>& record) {
    RemovalRule rule;
    for (const RecordEntry& entry : record)
        (entry.folder ? rule.folders : rule.files).insert(ComparablePathText(entry.path));
    return rule;
}

ItemFate item_fate(const RemovalRule& rule, const std::string& relative, bool folder) {
    const std::string name = ComparablePathText(relative);
    // What an extraction cut off left: the disc's files, all of them.
    const bool extraction = name == "_extract" || starts_with(name, "_extract\\");
    if (folder) {
        return extraction || name == "logs" || rule.folders.count(name) != 0 ? ItemFate::open_up : ItemFate::keep;
    }
    if (name == "settings.exe" || name == ComparablePathText(kInstallRecordName)) return ItemFate::remove_last;
    if (extraction || rule.files.count(name) != 0 || made_by_the_programs(name)) return ItemFate::remove;
    // The game's own logs; the player's files in that folder stay.
    const std::string logs = "logs\\velmora2010_";
    if (starts_with(name, logs) && ends_with(name, ".log") && name.find('\\', logs.size()) == std::string::npos) {
        return ItemFate::remove;
    }
    return ItemFate::keep;
}

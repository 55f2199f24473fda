// Arbitrary bytes as a settings file, a few typed writes, a save and a reload:
// no line the writes do not own may change, the index must name the last line
// of each key, and every written key must read back what was written.

#include "fuzz/settings_read_back.h"
#include "launcher/settings/settings_document.h"
#include "launcher/settings/settings_schema.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Write {
    unsigned kind;
    size_t key_choice;
    int32_t number;
    std::string text;
};

using Written = std::variant<int32_t, bool, std::string>;

void require(bool condition) {
    if (!condition) std::abort();
}

void check_index(const SettingsDocument& document) {
    for (const auto& [key, position] : document.key_index) {
        require(position < document.lines.size());
        SettingsDocument single;
        single.load_text(document.lines[position]);
        require(single.key_index.size() == 1 && single.key_index.begin()->first == key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<Write> writes(input.ConsumeIntegralInRange<size_t>(0, 4));
    for (Write& write : writes) {
        write.kind = input.ConsumeIntegralInRange<unsigned>(0, 3);
        write.key_choice = input.ConsumeIntegral<size_t>();
        write.number = input.ConsumeIntegral<int32_t>();
        write.text = input.ConsumeRandomLengthString(64);
    }
    SettingsDocument document;
    document.load_text(input.ConsumeRemainingBytesAsString());
    const std::vector<std::string> original = document.lines;
    const auto original_index = document.key_index;
    check_index(document);

    // Keys of the schema and keys the file already holds, in any letter case.
    std::vector<std::string> keys;
    for (const SettingKey& entry : settings_schema()) keys.emplace_back(entry.name);
    for (const auto& entry : document.key_index) keys.push_back(entry.first);

    std::map<std::string, Written> written;
    for (const Write& write : writes) {
        const std::string& key = keys[write.key_choice % keys.size()];
        switch (write.kind) {
        case 0:
            document.set_int(key, write.number);
            written[key] = write.number;
            break;
        case 1:
            document.set_bool(key, write.number < 0);
            written[key] = write.number < 0;
            break;
        case 2:
            document.set_string(key, write.text);
            written[key] = read_back_of(write.text);
            break;
        default:
            document.set_raw(key, std::to_string(write.number));
            written[key] = write.number;
            break;
        }
    }

    SettingsDocument reread;
    reread.load_text(document.to_text());
    require(reread.lines == document.lines);
    require(reread.key_index == document.key_index);
    check_index(reread);

    // New keys come in where the document puts them; without their lines, the
    // file is the original with only the written keys' own lines changed.
    std::set<size_t> added;
    std::set<size_t> rewritten;
    for (const auto& entry : written) {
        const auto before = original_index.find(entry.first);
        if (before == original_index.end()) added.insert(document.key_index.at(entry.first));
        else rewritten.insert(before->second);
    }
    std::vector<std::string> kept;
    for (size_t i = 0; i < reread.lines.size(); ++i) {
        if (!added.count(i)) kept.push_back(reread.lines[i]);
    }
    require(kept.size() == original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        if (!rewritten.count(i)) require(kept[i] == original[i]);
    }

    for (const auto& [key, value] : written) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) require(reread.get_int(key, 0) == *number);
        if (const bool* flag = std::get_if<bool>(&value)) require(reread.get_bool(key, !*flag) == *flag);
        if (const std::string* text = std::get_if<std::string>(&value)) require(reread.get_string(key, "") == *text);
    }
    return 0;
}

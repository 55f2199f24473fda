#include "tools/extract-xiso/extract_xiso_cli.h"

#include "tools/extract-xiso/entry_name.h"
#include "tools/extract-xiso/xdvdfs_create.h"
#include "tools/extract-xiso/xdvdfs_extract.h"
#include "tools/extract-xiso/xdvdfs_tree.h"
#include "tools/extract-xiso/xdvdfs_volume.h"
#include "tools/extract-xiso/xiso_error.h"

#include <optional>

namespace {

constexpr char kBanner[] = "extract-xiso (Zelvor): Xbox disc image tool";
constexpr char kUsage[] =
    "usage: extract-xiso -x [-s] [-d <folder>] <image>   write the image's files below <folder>\n"
    "       extract-xiso -l [-s] <image>                 list the image's files with their sizes\n"
    "       extract-xiso -c <folder> <image>             make a plain image of <folder>\n"
    "  -s  leave out the system update folder ($SystemUpdate)\n"
    "  -d  target folder; without it, a folder named after the image in the current folder\n"
    "exit codes: 0 done, 1 the image or a file could not be read or written, 2 wrong command line,\n"
    "            3 the image is empty or ends before its files (a copy cut short)\n";

enum class Mode { None, Extract, List, Create };

struct Command {
    Mode mode = Mode::None;
    bool skipSystemUpdate = false;
    std::optional<std::string> target;
    std::vector<std::string> operands;
};

std::optional<Command> ParseCommand(const std::vector<std::string>& args, std::string& problem) {
    Command command;
    const auto setMode = [&](Mode mode) {
        if (command.mode != Mode::None) problem = "choose one of -x, -l and -c";
        command.mode = mode;
    };
    for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-x") {
            setMode(Mode::Extract);
        } else if (arg == "-l") {
            setMode(Mode::List);
        } else if (arg == "-c") {
            setMode(Mode::Create);
        } else if (arg == "-s") {
            command.skipSystemUpdate = true;
        } else if (arg == "-d") {
            if (i + 1 == args.size()) problem = "-d needs a folder";
            else command.target = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
        } else {
            command.operands.push_back(arg);
        }
    }
    if (!problem.empty()) return std::nullopt;
    const std::size_t operandsWanted = command.mode == Mode::Create ? 2 : 1;
    if (command.mode == Mode::None) problem = "choose one of -x, -l and -c";
    else if (command.operands.size() != operandsWanted)
        problem = operandsWanted == 2 ? "-c needs a folder and an image" : "name one image";
    else if (command.target && command.mode != Mode::Extract) problem = "-d goes with -x only";
    else if (command.skipSystemUpdate && command.mode == Mode::Create) problem = "-s does not go with -c";
    if (!problem.empty()) return std::nullopt;
    return command;
}

// Windows drops these from the end of a name, so "game." opens the file "game".
std::string WithoutTrailingDotsAndBlanks(std::string name) {
#ifdef _WIN32
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
#endif
    return name;
}

void PrintTotals(std::ostream& out, const char* verb, const TreeTotals& totals) {
    out << verb << " " << totals.files << " files in " << totals.folders << " folders, " << totals.bytes << " bytes\n";
}

int RunCommand(const Command& command, std::ostream& out) {
    if (command.mode == Mode::Create) {
        const TreeTotals totals = CreateImage(command.operands[0], command.operands[1], out);
        PrintTotals(out, ("Image " + command.operands[1] + " holds").c_str(), totals);
        return kExitDone;
    }
    const std::string& imagePath = command.operands[0];
    std::string target;
    if (command.mode == Mode::Extract) target = command.target ? *command.target : DefaultTargetFolder(imagePath);
    const auto image = OpenFileForReading(imagePath);
    const Volume volume = FindVolume(*image);
    out << "Image " << imagePath << ": " << volume.layoutName << ", game partition at byte " << volume.partitionOffset
        << "\n";
    if (command.mode == Mode::List) {
        PrintTotals(out, "Listed", ListImage(*image, volume, command.skipSystemUpdate, out));
        return kExitDone;
    }
    const TreeTotals totals = ExtractImage(*image, volume, target, command.skipSystemUpdate, out);
    PrintTotals(out, ("Wrote to " + target + ":").c_str(), totals);
    return kExitDone;
}

}  // namespace

int RunExtractXiso(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    out << kBanner << "\n";
    std::string problem;
    const std::optional<Command> command = ParseCommand(args, problem);
    if (!command) {
        out.flush();
        err << "extract-xiso: " << problem << "\n" << kUsage;
        return kExitBadUsage;
    }
    const std::string& imagePath = command->operands.back();
    try {
        return RunCommand(*command, out);
    } catch (const IncompleteImageError& error) {
        out.flush();
        err << "extract-xiso: " << imagePath << ": " << error.what() << "\n";
        return kExitIncomplete;
    } catch (const XisoError& error) {
        out.flush();
        err << "extract-xiso: " << imagePath << ": " << error.what() << "\n";
        return kExitFailed;
    }
}

std::string DefaultTargetFolder(const std::string& imagePath) {
#ifdef _WIN32
    const std::size_t nameStart = imagePath.find_last_of("\\/:") + 1;
#else
    const std::size_t nameStart = imagePath.find_last_of('/') + 1;
#endif
    const std::string name = imagePath.substr(nameStart);
    std::string folder = name;
    const std::size_t dot = folder.find_last_of('.');
    if (dot != std::string::npos && dot > 0) folder.resize(dot);
    // "...iso" would give "..", and an entry named like the image would then
    // overwrite the image while it is read.
    const std::string problem = EntryNameProblem(folder);
    if (!problem.empty()) {
        throw XisoError("its name gives no folder to extract into (\"" + PrintableName(folder) + "\": " + problem +
                        "); name one with -d");
    }
    if (CompareNamesOnDisk(folder, WithoutTrailingDotsAndBlanks(name)) == 0) {
        throw XisoError("the folder named after it would be the image itself; name one with -d");
    }
    return folder;
}

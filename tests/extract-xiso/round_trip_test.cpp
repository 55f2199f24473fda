#include "tests/extract-xiso/xiso_test_files.h"

#include "tools/extract-xiso/block_copy.h"
#include "tools/extract-xiso/read_ahead.h"
#include "tools/extract-xiso/extract_xiso_cli.h"
#include "tools/extract-xiso/xdvdfs_volume.h"
#include "tools/extract-xiso/xiso_error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

std::size_t CountLines(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start).find(word) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// Nested folders, an empty file and an empty folder, a file longer than one
// copy block and one long enough to be read ahead among small ones, a name of
// the longest length, enough entries for a directory table of several
// sectors, and a system update folder.
void MakeFixtureTree(const ScratchFolder& scratch, const std::string& root) {
    fs::create_directories(scratch / (root + "/media/sound/music"));
    fs::create_directories(scratch / (root + "/empty folder"));
    fs::create_directories(scratch / (root + "/$SystemUpdate"));
    WriteBytes(scratch / (root + "/default.xex"), PatternBytes(kCopyBlockSize + 12345, 1));
    WriteBytes(scratch / (root + "/media/sound/music/theme.wma"), PatternBytes(70000, 2));
    WriteBytes(scratch / (root + "/media/sound/intro.xma"), PatternBytes(kReadAheadMinimum + kCopyBlockSize + 99, 8));
    WriteBytes(scratch / (root + "/media/empty.bin"), "");
    WriteBytes(scratch / (root + "/" + std::string(255, 'n')), "longest name");
    WriteBytes(scratch / (root + "/$SystemUpdate/su20076000_00000000"), PatternBytes(5000, 3));
    for (int i = 0; i < 120; ++i) {
        WriteBytes(scratch / (root + "/media/level_" + std::to_string(i) + "_with_a_longer_name.pak"),
                   "level " + std::to_string(i));
    }
}

std::map<std::string, std::string> WithoutSystemUpdate(std::map<std::string, std::string> tree) {
    std::erase_if(tree, [](const auto& entry) { return entry.first.rfind("$SystemUpdate", 0) == 0; });
    return tree;
}

// The file Windows opens for a name: without its trailing dots.
std::string WithoutTrailingDot(std::string name) {
#ifdef _WIN32
    while (!name.empty() && name.back() == '.') name.pop_back();
#endif
    return name;
}

}  // namespace

TEST(ExtractXisoRoundTrip, ExtractGivesBackEveryFileByteForByte) {
    ScratchFolder scratch;
    MakeFixtureTree(scratch, "source");
    const std::string image = scratch / "game.iso";
    const ToolRun create = RunTool({"-c", scratch / "source", image});
    ASSERT_EQ(create.exitCode, kExitDone) << create.err;
    EXPECT_EQ(fs::file_size(image) % kSectorSize, 0u);

    const ToolRun all = RunTool({"-x", "-d", scratch / "all", image});
    ASSERT_EQ(all.exitCode, kExitDone) << all.err;
    const auto source = ReadTree(scratch / "source");
    EXPECT_EQ(ReadTree(scratch / "all"), source);
    EXPECT_EQ(all.err, "");
    std::size_t folderCount = 0;
    for (const auto& entry : source) folderCount += entry.second == "<folder>";
    EXPECT_EQ(CountLines(all.out, "creating"), folderCount);
    EXPECT_EQ(CountLines(all.out, "extracting"), source.size() - folderCount);
    EXPECT_NE(all.out.find("126 files in 5 folders"), std::string::npos) << all.out;

    const ToolRun skipping = RunTool({"-s", "-x", "-d", scratch / "skipped", image});
    ASSERT_EQ(skipping.exitCode, kExitDone) << skipping.err;
    EXPECT_EQ(ReadTree(scratch / "skipped"), WithoutSystemUpdate(source));
    EXPECT_EQ(skipping.out.find("su20076000"), std::string::npos);

    const ToolRun listing = RunTool({"-l", image});
    ASSERT_EQ(listing.exitCode, kExitDone) << listing.err;
    EXPECT_NE(listing.out.find("default.xex (" + std::to_string(kCopyBlockSize + 12345) + " bytes)"),
              std::string::npos);
    EXPECT_EQ(CountLines(listing.out, "extracting") + CountLines(listing.out, "creating"), 0u);
}

// An empty folder's table is one sector of padding, for the root as for any
// other folder; the older form, a table of size 0, still reads as empty.
TEST(ExtractXisoRoundTrip, EmptyFoldersGetOnePaddedSectorAndBothFormsRead) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "tree/empty");
    WriteBytes(scratch / "tree/data.bin", PatternBytes(3000, 6));
    fs::create_directories(scratch / "bare");
    for (const char* source : {"tree", "bare"}) {
        ASSERT_EQ(RunTool({"-c", scratch / source, scratch / (std::string(source) + ".iso")}).exitCode, kExitDone);
    }
    const std::string tree = ReadBytes(scratch / "tree.iso");
    const std::string bare = ReadBytes(scratch / "bare.iso");
    const auto field = [](const std::string& image, std::size_t at) {
        return ReadLe32(reinterpret_cast<const unsigned char*>(&image[at]));
    };
    const auto isPadding = [](const std::string& image, std::uint32_t sector) {
        return image.substr(std::size_t{sector} * kSectorSize, kSectorSize) == std::string(kSectorSize, '\xFF');
    };
    const std::size_t rootSize = kDescriptorSector * kSectorSize + kRootSizeOffset;
    EXPECT_EQ(field(bare, rootSize), kSectorSize);
    EXPECT_TRUE(isPadding(bare, RootSector(bare)));
    const std::size_t entry = EntryAt(tree, "empty");
    EXPECT_EQ(field(tree, entry + 8), kSectorSize);
    EXPECT_TRUE(isPadding(tree, field(tree, entry + 4)));

    std::string sizeZeroFolder = tree;
    PutLe32(sizeZeroFolder, entry + 4, 0);
    PutLe32(sizeZeroFolder, entry + 8, 0);
    std::string sizeZeroRoot = bare;
    PutLe32(sizeZeroRoot, rootSize, 0);
    const auto treeFiles = ReadTree(scratch / "tree");
    const struct {
        const char* name;
        const std::string& image;
        std::map<std::string, std::string> files;
    } cases[] = {
        {"padded folder", tree, treeFiles},
        {"folder of size 0", sizeZeroFolder, treeFiles},
        {"padded root", bare, {}},
        {"root of size 0", sizeZeroRoot, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string image = scratch / "case.iso";
        WriteBytes(image, test.image);
        fs::remove_all(scratch / "out");
        const ToolRun run = RunTool({"-x", "-d", scratch / "out", image});
        ASSERT_EQ(run.exitCode, kExitDone) << run.err;
        EXPECT_EQ(ReadTree(scratch / "out"), test.files);
    }
}

// Files already in place, the image included, are replaced whole, whether
// they were longer, shorter or empty.
TEST(ExtractXisoRoundTrip, FilesAlreadyThereAreReplaced) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source/sub");
    WriteBytes(scratch / "source/long.bin", PatternBytes(5000, 7));
    WriteBytes(scratch / "source/sub/short.bin", "short");
    WriteBytes(scratch / "source/empty.bin", "");
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "fresh.iso"}).exitCode, kExitDone);
    const std::string image = scratch / "game.iso";
    WriteBytes(image, PatternBytes(3 * kCopyBlockSize, 9));
    ASSERT_EQ(RunTool({"-c", scratch / "source", image}).exitCode, kExitDone);
    EXPECT_TRUE(ReadBytes(image) == ReadBytes(scratch / "fresh.iso"));

    fs::create_directories(scratch / "out/sub");
    WriteBytes(scratch / "out/long.bin", "older and shorter");
    WriteBytes(scratch / "out/sub/short.bin", PatternBytes(9000, 8));
    WriteBytes(scratch / "out/empty.bin", "was not empty");
    const ToolRun run = RunTool({"-x", "-d", scratch / "out", image});
    ASSERT_EQ(run.exitCode, kExitDone) << run.err;
    EXPECT_EQ(ReadTree(scratch / "out"), ReadTree(scratch / "source"));
}

TEST(ExtractXisoRoundTrip, FullDiscLayoutsAreFoundAtTheirPartitionOffsets) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source/sub");
    WriteBytes(scratch / "source/default.xex", PatternBytes(9000, 4));
    WriteBytes(scratch / "source/sub/data.bin", PatternBytes(3000, 5));
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "plain.iso"}).exitCode, kExitDone);
    const std::string partition = ReadBytes(scratch / "plain.iso");
    const auto source = ReadTree(scratch / "source");

    for (const DiscLayout& layout : kDiscLayouts) {
        SCOPED_TRACE(layout.name);
        const std::string image = scratch / "full.iso";
        fs::remove(image);
        WriteBytesAt(image, layout.partitionOffset, partition);
        const std::string target = scratch / "out";
        fs::remove_all(target);
        const ToolRun run = RunTool({"-x", "-d", target, image});
        ASSERT_EQ(run.exitCode, kExitDone) << run.err;
        EXPECT_NE(run.out.find(layout.name), std::string::npos) << run.out;
        EXPECT_EQ(ReadTree(target), source);
    }

    // A partition elsewhere is no layout real dumps use.
    const std::string misplaced = scratch / "misplaced.iso";
    WriteBytesAt(misplaced, 0x1000000, partition);
    const ToolRun run = RunTool({"-x", "-d", scratch / "never", misplaced});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_NE(run.err.find(misplaced + ": not an Xbox disc image"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch / "never"));
}

TEST(ExtractXisoRoundTrip, WithoutTargetExtractsIntoAFolderNamedAfterTheImage) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source");
    WriteBytes(scratch / "source/default.xex", "module");
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "Korvel Velmora.iso"}).exitCode, kExitDone);

    const fs::path previous = fs::current_path();
    fs::current_path(scratch.path());
    const ToolRun run = RunTool({"-x", "Korvel Velmora.iso"});
    fs::current_path(previous);
    ASSERT_EQ(run.exitCode, kExitDone) << run.err;
    EXPECT_EQ(ReadBytes(scratch / "Korvel Velmora/default.xex"), "module");

    EXPECT_EQ(DefaultTargetFolder("game.iso"), "game");
    EXPECT_EQ(DefaultTargetFolder("disc.v2.iso"), "disc.v2");
#ifdef _WIN32
    EXPECT_EQ(DefaultTargetFolder("C:\\Images\\My Game.iso"), "My Game");
    EXPECT_EQ(DefaultTargetFolder("D:game.iso"), "game");
#else
    EXPECT_EQ(DefaultTargetFolder("/images/My Game.iso"), "My Game");
#endif
}

// Without -d an image named "...iso" would extract into "..", "..iso" into
// ".", and an entry named like the image would overwrite it there.
TEST(ExtractXisoRoundTrip, ImageNamesThatGiveNoUsableFolderAreRefused) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source");
    fs::create_directories(scratch / "inside");
    WriteBytes(scratch / "source/...iso", "would overwrite the image");
    WriteBytes(scratch / "source/..iso", "would overwrite the image");
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "plain.iso"}).exitCode, kExitDone);
    const std::string image = ReadBytes(scratch / "plain.iso");

    std::vector<std::pair<std::string, std::string>> refused = {
        {"...iso", "no folder to extract into (\"..\""}, {"..iso", "no folder to extract into (\".\""},
        {"....iso", "no folder to extract into"},        {"noextension", "would be the image itself"},
        {".iso", "would be the image itself"},
    };
#ifdef _WIN32
    refused.push_back({"game.", "would be the image itself"});  // Windows opens "game" for it
#endif
    EXPECT_THROW(DefaultTargetFolder("CON.iso"), XisoError);
    EXPECT_THROW(DefaultTargetFolder("images/"), XisoError);

    const fs::path previous = fs::current_path();
    fs::current_path(scratch.path() / "inside");
    for (const auto& [name, problem] : refused) {
        SCOPED_TRACE(name);
        const std::string path = WithoutTrailingDot(name);
        WriteBytes(path, image);
        const ToolRun run = RunTool({"-x", name});
        EXPECT_EQ(run.exitCode, kExitFailed);
        EXPECT_NE(run.err.find("extract-xiso: " + name + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(problem), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("name one with -d"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(path), image) << "the image is untouched";
        fs::remove(path);
    }
    // With -d the same names extract.
    WriteBytes("...iso", image);
    EXPECT_EQ(RunTool({"-x", "-d", "out", "...iso"}).exitCode, kExitDone);
    fs::current_path(previous);
    EXPECT_EQ(ReadBytes(scratch / "inside/out/...iso"), "would overwrite the image");
    EXPECT_EQ(ReadTree(scratch / "inside"),
              (std::map<std::string, std::string>{{"...iso", image},
                                                  {"out", "<folder>"},
                                                  {"out/...iso", "would overwrite the image"},
                                                  {"out/..iso", "would overwrite the image"}}));
}

TEST(ExtractXisoRoundTrip, TheTargetFolderIsMadeWithTheFoldersAboveIt) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source");
    WriteBytes(scratch / "source/default.xex", "module");
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "game.iso"}).exitCode, kExitDone);

    const ToolRun run = RunTool({"-x", "-d", scratch / "Games/Korvel Velmora 2010/GameData", scratch / "game.iso"});
    ASSERT_EQ(run.exitCode, kExitDone) << run.err;
    EXPECT_EQ(ReadBytes(scratch / "Games/Korvel Velmora 2010/GameData/default.xex"), "module");
#ifdef _WIN32
    ASSERT_EQ(RunTool({"-x", "-d", scratch / "back\\slashed\\", scratch / "game.iso"}).exitCode, kExitDone);
    EXPECT_EQ(ReadBytes(scratch / "back/slashed/default.xex"), "module");
#endif

    // A file in the way of a level is reported, and nothing is written below it.
    WriteBytes(scratch / "blocked", "a file");
    const ToolRun blocked = RunTool({"-x", "-d", scratch / "blocked/deeper/out", scratch / "game.iso"});
    EXPECT_EQ(blocked.exitCode, kExitFailed);
    EXPECT_NE(blocked.err.find("cannot create the folder"), std::string::npos) << blocked.err;
    EXPECT_EQ(ReadBytes(scratch / "blocked"), "a file");
}

TEST(ExtractXisoCommandLine, WrongCommandLinesPrintTheUsageAndFail) {
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"-q", "game.iso"},
        {"-x"},
        {"-x", "one.iso", "two.iso"},
        {"-x", "-l", "game.iso"},
        {"-x", "game.iso", "-d"},
        {"-l", "-d", "out", "game.iso"},
        {"-c", "folder"},
        {"-c", "-s", "folder", "game.iso"},
        {"--extract", "game.iso"},
    };
    for (const auto& args : wrong) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, kExitBadUsage) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: extract-xiso"), std::string::npos) << ::testing::PrintToString(args);
    }
    EXPECT_NE(RunTool({"-q", "game.iso"}).err.find("unknown option -q"), std::string::npos);
}

TEST(ExtractXisoCommandLine, MissingImageFailsWithItsPath) {
    ScratchFolder scratch;
    const std::string image = scratch / "missing.iso";
    const ToolRun run = RunTool({"-s", "-x", "-d", scratch / "out", image});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.err.rfind("extract-xiso: " + image + ": cannot open", 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(scratch / "out"));
}

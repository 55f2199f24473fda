#include "tests/extract-xiso/xiso_test_files.h"

#include "tools/extract-xiso/extract_xiso_cli.h"
#include "tools/extract-xiso/xdvdfs_tree.h"
#include "tools/extract-xiso/xdvdfs_volume.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

void Rename(std::string& image, const std::string& from, const std::string& to) {
    const std::size_t entry = EntryAt(image, from);
    image[entry + 13] = static_cast<char>(to.size());
    image.replace(entry + kEntryHeaderSize, to.size(), to);
}

// Runs an extraction of `bytes` and checks that it fails with `exitCode`
// naming the image and `problem`, and that nothing at all was written beside
// the image.
void ExpectCleanFailure(const std::string& bytes, const std::string& problem, int exitCode = kExitFailed) {
    ScratchFolder work;
    const std::string image = work / "bad image.iso";
    WriteBytes(image, bytes);
    const ToolRun run = RunTool({"-s", "-x", "-d", work / "out", image});
    EXPECT_EQ(run.exitCode, exitCode);
    EXPECT_EQ(run.err.rfind("extract-xiso: " + image + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(problem), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1);
}

}  // namespace

TEST(ExtractXisoBadImages, EachFailsCleanlyAndNamesTheProblem) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source/bbb");
    WriteBytes(scratch / "source/aaa", PatternBytes(5000, 7));
    WriteBytes(scratch / "source/bbb/inner.bin", "inner");
    WriteBytes(scratch / "source/ccc", "hello");
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "good.iso"}).exitCode, kExitDone);
    const std::string good = ReadBytes(scratch / "good.iso");

    // Cut short or pointing past its end, an image holds less than its volume
    // names: the incomplete image's own code, with the size it ends at.
    const std::string endsAt = "the image ends after " + std::to_string(good.size() - 3 * kSectorSize) + " bytes";
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        std::string problem;
        int exitCode = kExitFailed;
    } cases[] = {
        {"truncated", [](std::string& image) { image.resize(image.size() - 3 * kSectorSize); },
         endsAt + ", before the end of the ", kExitIncomplete},
        {"cut before the descriptor", [](std::string& image) { image.resize(kDescriptorSector * kSectorSize + 100); },
         "the image ends after 65636 bytes, before its volume descriptor (bytes 65536 to 67584): it looks incomplete",
         kExitIncomplete},
        {"empty", [](std::string& image) { image.clear(); }, "the image is empty (0 bytes)", kExitIncomplete},
        {"wrong magic", [](std::string& image) { image[kDescriptorSector * kSectorSize + 3] = 'X'; },
         "not an Xbox disc image"},
        {"wrong trailing magic", [](std::string& image) { image[(kDescriptorSector + 1) * kSectorSize - 1] = 'X'; },
         "not an Xbox disc image"},
        {"root table past the end",
         [](std::string& image) { PutLe32(image, kDescriptorSector * kSectorSize + kRootSectorOffset, 0x100000); },
         "before the end of the directory table of the root folder (sector 1048576", kExitIncomplete},
        {"entry pointing past the end", [](std::string& image) { PutLe16(image, EntryAt(image, "bbb"), 0x4000); },
         "lies outside its directory table"},
        {"file extent past the end", [](std::string& image) { PutLe32(image, EntryAt(image, "ccc") + 4, 0xFFFFFF); },
         "before the end of the file \"ccc\" (sector 16777215, 5 bytes): it looks incomplete", kExitIncomplete},
        {"file size past the end", [](std::string& image) { PutLe32(image, EntryAt(image, "aaa") + 8, 0xFFFFFFFF); },
         "before the end of the file \"aaa\"", kExitIncomplete},
        {"name ..", [](std::string& image) { Rename(image, "aaa", ".."); }, "bad entry name \"..\""},
        {"name with a backslash", [](std::string& image) { Rename(image, "aaa", "a\\a"); },
         "bad entry name \"a\\a\": name contains a path separator"},
        {"name with a slash in a sub folder", [](std::string& image) { Rename(image, "inner.bin", "../inner"); },
         "folder \"bbb\": bad entry name"},
        {"name with a control character",
         [](std::string& image) {
             Rename(image, "aaa",
                    "a\x01"
                    "a");
         },
         "\"a\\x01a\""},
        {"device name", [](std::string& image) { Rename(image, "aaa", "NUL"); }, "reserved device name"},
        {"same name twice", [](std::string& image) { Rename(image, "aaa", "CCC"); }, "appears twice"},
        {"entries in a loop",
         [](std::string& image) {
             const std::size_t entry = EntryAt(image, "ccc");
             PutLe16(image, entry, static_cast<std::uint16_t>((entry % kSectorSize) / 4));
         },
         "its directory entries form a loop"},
        {"folders in a loop", [](std::string& image) { PutLe32(image, EntryAt(image, "bbb") + 4, RootSector(image)); },
         "a loop in the folder tree"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        std::string image = good;
        bad.damage(image);
        ExpectCleanFailure(image, bad.problem, bad.exitCode);
    }
}

#ifdef _WIN32
// Windows folds case beyond ASCII and turns every byte that is no UTF-8 into
// the same replacement character, so these pairs would land on one file.
TEST(ExtractXisoBadImages, NamesWindowsTakesAsOneAreRefused) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "source");
    WriteBytes(scratch / "source/aaa", "first");
    WriteBytes(scratch / "source/ccc", "second");
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "good.iso"}).exitCode, kExitDone);
    const std::string good = ReadBytes(scratch / "good.iso");

    const std::pair<std::string, std::string> pairs[] = {
        {"\xC3\xA9z", "\xC3\x89Z"},  // e acute
        {"\xCE\xB1x", "\xCE\x91x"},  // Greek alpha
        {"\xD0\xB6x", "\xD0\x96x"},  // Cyrillic zhe
        {"a\xFF\xFF", "a\xFE\xFE"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(PrintableName(first));
        std::string image = good;
        Rename(image, "aaa", first);
        Rename(image, "ccc", second);
        ExpectCleanFailure(image, "appears twice");
    }

    // Letters that differ on disk stay apart.
    std::string image = good;
    Rename(image, "aaa", "\xC3\xA9z");
    Rename(image, "ccc", "\xC3\xA8z");
    WriteBytes(scratch / "apart.iso", image);
    const ToolRun run = RunTool({"-x", "-d", scratch / "out", scratch / "apart.iso"});
    EXPECT_EQ(run.exitCode, kExitDone) << run.err;
    EXPECT_EQ(ReadTree(scratch / "out").size(), 2u);
}
#endif

TEST(ExtractXisoBadImages, FoldersNestedTooDeepAreRefused) {
    ScratchFolder scratch;
    std::string deepest = scratch / "source";
    for (int level = 0; level < kMaxFolderDepth; ++level) deepest += "/d";
    fs::create_directories(deepest);
    // The file's bytes form a directory table, so turning its entry into a
    // folder nests one level more than an image may.
    std::string table(kSectorSize, '\xFF');
    table.replace(0, kEntryHeaderSize + 1, std::string(13, '\0') + '\x01' + 'x');
    WriteBytes(deepest + "/deepest", table);
    ASSERT_EQ(RunTool({"-c", scratch / "source", scratch / "deep.iso"}).exitCode, kExitDone);
    ASSERT_EQ(RunTool({"-l", scratch / "deep.iso"}).exitCode, kExitDone);

    std::string image = ReadBytes(scratch / "deep.iso");
    image[image.find("\x07"
                     "deepest") -
          1] = static_cast<char>(kFolderAttribute);
    ExpectCleanFailure(image, "folders nested deeper than 32 levels");

    fs::create_directories(deepest + "/d");
    const ToolRun tooDeep = RunTool({"-c", scratch / "source", scratch / "deeper.iso"});
    EXPECT_EQ(tooDeep.exitCode, kExitFailed);
    EXPECT_NE(tooDeep.err.find("nested deeper than 32 levels"), std::string::npos) << tooDeep.err;
}

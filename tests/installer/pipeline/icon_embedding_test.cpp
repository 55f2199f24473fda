#include "installer/pipeline/icon_embedding.h"

#include "common/win_handles.h"
#include "tests/installer/pipeline/icon_test_files.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

// The bytes of one resource in the language given, or nothing when it is absent.
std::optional<std::string> ReadResource(const std::string& exe, LPCSTR type, WORD id, WORD language) {
    UniqueModule module(LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    EXPECT_TRUE(module) << exe;
    if (!module) return std::nullopt;
    HRSRC found = FindResourceExA(module.get(), type, MAKEINTRESOURCEA(id), language);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module.get(), found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    return std::string(bytes, SizeofResource(module.get(), found));
}

class EmbedIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), exe.c_str(), FALSE));
        original = ReadFileBytes(exe);
    }

    TempDir dir;
    std::string exe = dir / "Korvel Velmora 2010.exe";
    std::string ico = dir / "game_logo.ico";
    std::string original;
};

const std::vector<IconEntry> kThreeImages = {{16, 16, 32, 40, 0}, {32, 32, 8, 90, 0}, {0, 0, 32, 70, 0}};

}  // namespace

TEST_F(EmbedIconTest, WritesEveryImageAndTheGroupAndKeepsOtherResources) {
    const std::vector<uint8_t> file = MakeIcon(kThreeImages);
    WriteFileBytes(ico, AsString(file));
    ASSERT_TRUE(EmbedIcon(exe, ico));

    uint32_t offset = 6 + 16 * 3;
    for (WORD id = 1; id <= 3; ++id) {
        const auto image = ReadResource(exe, RT_ICON, id, 0);
        ASSERT_TRUE(image) << id;
        const uint32_t size = kThreeImages[id - 1].size;
        EXPECT_EQ(*image, AsString(file).substr(offset, size)) << id;
        offset += size;
    }
    EXPECT_FALSE(ReadResource(exe, RT_ICON, 4, 0));
    const auto group = ReadResource(exe, RT_GROUP_ICON, 101, 0);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 48u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*group)[6 + 14 * i + 12], i + 1);
        EXPECT_EQ((*group)[6 + 14 * i + 13], 0);
    }
    // The 256-pixel image keeps its zero width and height.
    EXPECT_EQ((*group)[6 + 28], 0);
    EXPECT_EQ((*group)[6 + 28 + 1], 0);
    EXPECT_EQ(ReadResource(exe, RT_RCDATA, 7, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)).value_or(""),
              std::string("kept by the icon update", 23));

    // A second icon replaces the first one's images in place.
    WriteFileBytes(ico, AsString(MakeIcon({{48, 48, 32, 12, 0}})));
    ASSERT_TRUE(EmbedIcon(exe, ico));
    EXPECT_EQ(ReadResource(exe, RT_ICON, 1, 0).value_or(""), std::string(12, 'A'));
    EXPECT_EQ(ReadResource(exe, RT_GROUP_ICON, 101, 0).value_or("").size(), 20u);
}

TEST_F(EmbedIconTest, LeavesTheExecutableUnchangedWhenTheIconIsUnusable) {
    std::vector<uint8_t> truncated = MakeIcon(kThreeImages);
    truncated.resize(truncated.size() - 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"image running past the end", AsString(truncated)},
        {"cursor", AsString(MakeIcon(kThreeImages, 2))},
        {"empty directory", AsString(MakeIcon({}))},
        {"five bytes", std::string("\0\0\1\0\1", 5)},
    };
    for (const auto& c : cases) {
        WriteFileBytes(ico, c.bytes);
        EXPECT_FALSE(EmbedIcon(exe, ico)) << c.name;
        EXPECT_EQ(ReadFileBytes(exe), original) << c.name;
    }
    EXPECT_FALSE(EmbedIcon(exe, dir / "missing.ico"));
    EXPECT_EQ(ReadFileBytes(exe), original);
}

TEST_F(EmbedIconTest, FailsForAMissingOrLockedExecutable) {
    WriteFileBytes(ico, AsString(MakeIcon(kThreeImages)));
    EXPECT_FALSE(EmbedIcon(dir / "missing.exe", ico));
    EXPECT_FALSE(FileExists(dir / "missing.exe"));

    UniqueFileHandle lock(CreateFileA(exe.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    EXPECT_FALSE(EmbedIcon(exe, ico));
    lock.reset();
    EXPECT_EQ(ReadFileBytes(exe), original);
}

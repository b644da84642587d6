// The data folder's place from the environment, and whole-file writes that either
// replace the file or leave the old one as it was.
#include "engine/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the folder lookup, the atomic write and the size-limited read against the real file system.
// The fixture gives its tests a scratch folder in the build tree, and written files are checked
// through contents, which reads raw bytes with a plain stream and so does not lean on
// readRegularFile. The lookup is tried both as a function of two strings and through the process
// environment.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DataFolderTest : public ::testing::Test {
  public:
    // The folder takes the test's name without its suite, so tests sharing this place need
    // different names to run side by side.
    DataFolderTest()
        : dir(fs::path(RIICHI_BINARY_DIR) / "engine-test-data" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        // A run that crashed never reached the destructor, and leftovers would upset the count of
        // directory entries below.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DataFolderTest() override { fs::remove_all(dir); }

  protected:
    fs::path dir;
};

TEST(DataFolder, FollowsXdgDataHomeElseHome) {
    EXPECT_EQ(dataFolderFor("/x/data", "/home/p"), fs::path("/x/data/riichi"));
    // A relative or empty XDG_DATA_HOME is not used.
    EXPECT_EQ(dataFolderFor("rel/data", "/home/p"), fs::path("/home/p/.local/share/riichi"));
    EXPECT_EQ(dataFolderFor("", "/home/p"), fs::path("/home/p/.local/share/riichi"));
    EXPECT_EQ(dataFolderFor(nullptr, "/home/p"), fs::path("/home/p/.local/share/riichi"));
    EXPECT_TRUE(dataFolderFor(nullptr, nullptr).empty());
}

TEST_F(DataFolderTest, IsMadeWhenMissing) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv; nullopt keeps unset
    // apart from set but empty.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    const fs::path folder = dataFolder();
    if (saved)
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, dir / "share" / "riichi");
    // Neither "share" nor "riichi" existed, so both levels had to be made.
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataFolderTest, AtomicWriteReplacesTheWholeFile) {
    const fs::path file = dir / "f.dat";
    ASSERT_TRUE(writeFileAtomically(file, "a longer first version"));
    // Shorter than the first text, so a leftover tail would show; the explicit 4 keeps the zero
    // byte and the x after it.
    ASSERT_TRUE(writeFileAtomically(file, std::string("v2\0x", 4)));
    EXPECT_EQ(contents(file), std::string("v2\0x", 4));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(DataFolderTest, ALinkIsWrittenThroughAndOnlyRegularFilesAreRead) {
    const fs::path real = dir / "real.dat";
    ASSERT_TRUE(writeFileAtomically(real, "old"));
    // The link's target is relative to the link's own folder, not to the working directory.
    fs::create_symlink("real.dat", dir / "link.dat");
    ASSERT_TRUE(writeFileAtomically(dir / "link.dat", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
    EXPECT_EQ(contents(real), "new");

    std::string bytes, why;
    // The limit is inclusive: 3 bytes pass a limit of 3 and fail a limit of 2.
    EXPECT_EQ(readRegularFile(dir / "link.dat", 3, bytes, why), ReadOutcome::read);
    EXPECT_EQ(bytes, "new");
    EXPECT_EQ(readRegularFile(dir / "link.dat", 2, bytes, why), ReadOutcome::refused);
    EXPECT_EQ(why, "it is larger than 2 bytes");
    EXPECT_EQ(readRegularFile(dir / "none", 9, bytes, why), ReadOutcome::missing);
    EXPECT_EQ(readRegularFile(dir, 9, bytes, why), ReadOutcome::refused);
    EXPECT_EQ(why, "it is a folder, not a file");
    // This device never ends, so it has to be refused by its kind and not by reading up to a
    // limit.
    EXPECT_EQ(readRegularFile("/dev/zero", 9, bytes, why), ReadOutcome::refused);
    EXPECT_EQ(why, "it is not a regular file");
    // The first read left "new" here, so a later unsuccessful call must have emptied it.
    EXPECT_TRUE(bytes.empty());
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheOldFileAndSaysSo) {
    const fs::path file = dir / "f.dat";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    {
        // The target is a folder with something in it: the rename fails.
        const fs::path taken = dir / "taken";
        fs::create_directories(taken / "inside");
        LogCapture log;
        std::string why;
        EXPECT_FALSE(writeFileAtomically(taken, "new", &why));
        EXPECT_EQ(why, "taken is not a regular file");
        EXPECT_TRUE(fs::is_directory(taken / "inside"));
    }
    {
        // The folder is a file.
        LogCapture log;
        EXPECT_FALSE(writeFileAtomically(file / "under", "new"));
        EXPECT_TRUE(log.contains("Could not write"));
        EXPECT_EQ(contents(file), "old");
    }
}

}  // namespace
}  // namespace engine

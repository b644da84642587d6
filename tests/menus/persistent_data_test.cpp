// The settings file: its exact bytes, the first launch, start-up and load, the
// shared instance, record changes through the table's record counter, files set
// aside instead of lost, and saves that fail.
#include "menus/persistent_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "../engine/nrbf_bytes.hpp"
#include "engine/log.hpp"
#include "table/headless_presentation.hpp"

namespace riichi {
namespace {

namespace fs = std::filesystem;
using nrbf_test::StreamBytes;

std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

constexpr const char* kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Stored {
    const char* name;
    uint8_t binary_type;  // 0 primitive, 7 primitive array
    uint8_t primitive;    // 8 Int32, 11 Single, 1 Boolean
};

// The record's members in the order they are written.
const std::vector<Stored> kStored = {
    {"STARTING_POINTS", 0, 8},
    {"ANIMATION_TIME", 0, 11},
    {"ENGLISH_TILES", 0, 1},
    {"ZOOM", 0, 1},
    {"ENABLE_TUTOR", 0, 1},
    {"FAST_WALL_BUILD", 0, 1},
    {"MASTER_AUDIO", 0, 11},
    {"SFX_AUDIO", 0, 11},
    {"AMBIENT_AUDIO", 0, 11},
    {"SPFX_AUDIO", 0, 11},
    {"RECORDS", 7, 8},
    {"AD_GRACE_COUNTER", 0, 8},
    {"ROUNDS_SINCE_LAST_AD", 0, 8},
    {"DEFAULT_ORTHO", 0, 1},
};

/// The first-launch values with records 3, 1, 12000, 8000, 14, 0, byte by byte.
std::vector<uint8_t> expectedFile() {
    StreamBytes s;
    s.raw({0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0});
    const std::string_view library = kLibrary;
    s.raw({0x0c, 2, 0, 0, 0, 70}).bytes.insert(s.bytes.end(), library.begin(), library.end());
    s.raw({0x05, 1, 0, 0, 0, 14})
        .raw({'P', 'l', 'a', 'y', 'e', 'r', 'S', 'e', 't', 't', 'i', 'n', 'g', 's'});
    s.raw({14, 0, 0, 0});
    for (const Stored& m : kStored) s.str(m.name);
    for (const Stored& m : kStored) s.u8(m.binary_type);
    for (const Stored& m : kStored) s.u8(m.primitive);
    s.raw({2, 0, 0, 0});
    s.raw({0xa8, 0x61, 0, 0});                        // 25000
    s.raw({0x00, 0x00, 0x80, 0x3f});                  // 1.0f
    s.raw({1, 1, 0, 0});                              // English tiles, zoom, no tutor, no fast wall
    for (int i = 0; i < 4; ++i) s.raw({0, 0, 0, 0});  // four volumes at 0 dB
    s.raw({0x09, 3, 0, 0, 0});                        // the records, by reference
    s.raw({5, 0, 0, 0, 0, 0, 0, 0, 0});  // ad grace 5, rounds since the last ad 0, not ortho
    s.raw({0x0f, 3, 0, 0, 0, 6, 0, 0, 0, 8});
    s.raw({3, 0, 0, 0, 1, 0, 0, 0, 0xe0, 0x2e, 0, 0, 0x40, 0x1f, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0});
    s.u8(0x0b);
    return s.bytes;
}

class SettingsFileTest : public ::testing::Test {
  public:
    SettingsFileTest()
        : folder(fs::path(RIICHI_BINARY_DIR) / "menus-test-settings" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~SettingsFileTest() override { fs::remove_all(folder); }

  protected:
    fs::path file() const { return folder / "playerInfo.dat"; }
    fs::path backup() const { return folder / "playerInfo.dat.bak"; }

    void expectFirstLaunch(const PersistentData& pd) {
        EXPECT_EQ(pd.STARTING_POINTS, 25000);
        EXPECT_EQ(pd.ANIMATION_TIME, 1.0f);
        EXPECT_TRUE(pd.ENGLISH_TILES);
        EXPECT_TRUE(pd.ZOOM);
        EXPECT_FALSE(pd.ENABLE_TUTOR);
        EXPECT_FALSE(pd.FAST_WALL_BUILD);
        EXPECT_EQ(pd.MASTER_AUDIO, 0.0f);
        EXPECT_EQ(pd.SFX_AUDIO, 0.0f);
        EXPECT_EQ(pd.AMBIENT_AUDIO, 0.0f);
        EXPECT_EQ(pd.SPFX_AUDIO, 0.0f);
        EXPECT_EQ(pd.AD_GRACE_COUNTER, 5);
        EXPECT_EQ(pd.ROUNDS_SINCE_LAST_AD, 0);
        EXPECT_EQ(pd.RECORDS, (std::array<int32_t, 6>{}));
        EXPECT_FALSE(pd.DEFAULT_ORHO);
        EXPECT_TRUE(pd.FIRST_LAUNCH_VISIBLE);
    }

    fs::path folder;
};

TEST(PlayerSettingsFile, FirstLaunchValuesAreWrittenByteForByte) {
    PlayerSettings s;
    s.RECORDS = {3, 1, 12000, 8000, 14, 0};
    const std::vector<uint8_t> expected = expectedFile();
    ASSERT_EQ(expected.size(), 413u);
    EXPECT_EQ(s.toBytes(), expected);

    std::string error;
    const auto back = PlayerSettings::fromBytes(expected, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, s);

    // Any shorter piece of it is refused, with a reason.
    for (size_t n = 0; n < expected.size(); ++n) {
        std::string why;
        EXPECT_FALSE(PlayerSettings::fromBytes(std::span(expected.data(), n), why)) << n;
        EXPECT_FALSE(why.empty()) << n;
    }
}

TEST(PlayerSettingsFile, ReadsMembersInAnyOrderWithOthersAndAShortLibraryName) {
    // Reversed order, a member of another build in the middle, the records inline.
    StreamBytes s;
    s.header(1).library(4, "Assembly-CSharp");
    std::vector<Stored> members(kStored.rbegin(), kStored.rend());
    members.insert(members.begin() + 3, {"SOMETHING_NEW", 0, 9});  // an Int64
    s.u8(0x05).i32(1).str("PlayerSettings").i32(static_cast<int32_t>(members.size()));
    for (const Stored& m : members) s.str(m.name);
    for (const Stored& m : members) s.u8(m.binary_type);
    for (const Stored& m : members) s.u8(m.primitive);
    s.i32(4);
    for (const Stored& m : members) {
        const std::string name = m.name;
        if (name == "RECORDS")
            s.int32Array(9, {1, 2, 3, 4, 5, 6});
        else if (name == "SOMETHING_NEW")
            s.raw({1, 2, 3, 4, 5, 6, 7, 8});
        else if (name == "STARTING_POINTS")
            s.i32(30000);
        else if (name == "ANIMATION_TIME")
            s.u32(0x40000000);  // 2.0f
        else if (m.primitive == 1)
            s.u8(name == "FAST_WALL_BUILD" ? 1 : 0);
        else
            s.i32(name == "AD_GRACE_COUNTER" ? 2 : 0);
    }
    s.end();
    std::string error;
    const auto read = PlayerSettings::fromBytes(s.bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->STARTING_POINTS, 30000);
    EXPECT_EQ(read->ANIMATION_TIME, 2.0f);
    EXPECT_TRUE(read->FAST_WALL_BUILD);
    EXPECT_FALSE(read->ENGLISH_TILES);
    EXPECT_EQ(read->AD_GRACE_COUNTER, 2);
    EXPECT_EQ(read->RECORDS, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(PlayerSettingsFile, RefusesARecordThatIsNotOurs) {
    const auto streamWith = [](const char* class_name, const std::vector<Stored>& members) {
        StreamBytes s;
        s.header(1).library(2, "L");
        s.u8(0x05).i32(1).str(class_name).i32(static_cast<int32_t>(members.size()));
        for (const Stored& m : members) s.str(m.name);
        for (const Stored& m : members) s.u8(m.binary_type);
        for (const Stored& m : members) s.u8(m.primitive);
        s.i32(2);
        for (const Stored& m : members) {
            if (m.binary_type == 7)
                s.reference(3);
            else if (m.primitive == 1)
                s.u8(0);
            else
                s.i32(0);
        }
        return s.int32Array(3, {0, 0, 0, 0, 0, 0}).end().bytes;
    };
    std::vector<Stored> wrong_type = kStored;
    wrong_type[0].primitive = 11;
    std::vector<Stored> missing(kStored.begin(), kStored.end() - 1);
    std::vector<Stored> twice = kStored;
    twice.push_back(kStored[2]);
    const struct {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {streamWith("OtherSettings", kStored), "not a PlayerSettings"},
        {streamWith("PlayerSettings", wrong_type), "STARTING_POINTS is a Single where a Int32"},
        {streamWith("PlayerSettings", missing), "DEFAULT_ORTHO is missing"},
        {streamWith("PlayerSettings", twice), "ENGLISH_TILES is there 2 times"},
    };
    std::string base_error;
    ASSERT_TRUE(PlayerSettings::fromBytes(streamWith("PlayerSettings", kStored), base_error))
        << base_error;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayerSettings::fromBytes(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(SettingsFileTest, FirstLaunchTakesItsValuesAndWritesNothing) {
    PersistentData pd(folder);
    expectFirstLaunch(pd);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFileTest, TheFirstInstanceIsTheSharedOneUntilItGoes) {
    ASSERT_EQ(PersistentData::pd, nullptr);
    {
        PersistentData first(folder);
        PersistentData second(folder);
        EXPECT_EQ(PersistentData::pd, &first);
    }
    EXPECT_EQ(PersistentData::pd, nullptr);
}

TEST_F(SettingsFileTest, SavedSettingsComeBackOnTheNextStartWithTheTutorOff) {
    {
        PersistentData pd(folder);
        pd.STARTING_POINTS = 40000;
        pd.ANIMATION_TIME = 3;
        pd.ENGLISH_TILES = false;
        pd.ENABLE_TUTOR = true;
        pd.FAST_WALL_BUILD = true;
        pd.MASTER_AUDIO = -12.5f;
        pd.SPFX_AUDIO = -80;
        pd.RECORDS = {1, 2, 3, 4, 5, 6};
        pd.ROUNDS_SINCE_LAST_AD = 9;
        pd.DEFAULT_ORHO = true;
        pd.save();
        EXPECT_TRUE(pd.lastSaveSucceeded());
    }
    EXPECT_EQ(fs::file_size(file()), 413u);
    PersistentData pd(folder);
    EXPECT_FALSE(pd.FIRST_LAUNCH_VISIBLE);
    EXPECT_EQ(pd.STARTING_POINTS, 40000);
    EXPECT_EQ(pd.ANIMATION_TIME, 3.0f);
    EXPECT_FALSE(pd.ENGLISH_TILES);
    EXPECT_TRUE(pd.FAST_WALL_BUILD);
    EXPECT_EQ(pd.MASTER_AUDIO, -12.5f);
    EXPECT_EQ(pd.SPFX_AUDIO, -80.0f);
    EXPECT_EQ(pd.RECORDS, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pd.ROUNDS_SINCE_LAST_AD, 9);
    EXPECT_TRUE(pd.DEFAULT_ORHO);
    // Start-up turns the tutor off; a load during the run takes it from the file again.
    EXPECT_FALSE(pd.ENABLE_TUTOR);
    pd.load();
    EXPECT_TRUE(pd.ENABLE_TUTOR);
}

TEST_F(SettingsFileTest, LoadWithoutAFileChangesNothing) {
    PersistentData pd(folder);
    pd.STARTING_POINTS = 5000;
    pd.load();
    EXPECT_EQ(pd.STARTING_POINTS, 5000);
}

TEST_F(SettingsFileTest, TwoRecordChangesInARowEachReadTheFileFirst) {
    PersistentData pd(folder);
    HeadlessRoundPresentation ui;
    ui.pd = &pd;
    ui.incrementRecord(static_cast<int32_t>(RecordIndex::tiles_stolen));
    {
        // Meanwhile another part of the game saves a record of its own.
        PersistentData other(folder);
        other.RECORDS[0] = 7;
        other.save();
    }
    ui.incrementRecord(static_cast<int32_t>(RecordIndex::tiles_stolen));
    EXPECT_EQ(pd.RECORDS[0], 7);
    EXPECT_EQ(pd.RECORDS[4], 2);
    EXPECT_EQ(PersistentData(folder).RECORDS[4], 2);
}

TEST_F(SettingsFileTest, AFileItCannotUseIsKeptAsBackupAndTheRunIsAFirstLaunch) {
    PlayerSettings five;
    five.RECORDS = {9, 9, 9, 9, 9};
    PlayerSettings good;
    good.STARTING_POINTS = 50000;
    std::vector<uint8_t> truncated = good.toBytes();
    truncated.resize(200);
    std::vector<uint8_t> wrong_class = good.toBytes();
    wrong_class[99] = 'Q';  // "PlayerSettings" becomes "QlayerSettings"
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"five records", five.toBytes(), "keeps 5 records where this build keeps 6"},
        {"cut short", truncated, "runs past the end of the stream"},
        {"another record", wrong_class, "not a PlayerSettings"},
        {"not a stream at all", std::vector<uint8_t>(50, 'x'), "no header"},
        {"empty", {}, "the stream ends"},
    };
    for (const auto& c : cases) {
        fs::remove(backup());
        writeBytes(file(), c.bytes);
        engine::LogCapture log;
        {
            PersistentData pd(folder);
            expectFirstLaunch(pd);
            EXPECT_TRUE(log.contains(c.reason)) << c.what;
            EXPECT_TRUE(
                log.contains("kept as playerInfo.dat.bak and this run starts as a first launch"))
                << c.what;
            EXPECT_FALSE(fs::exists(file())) << c.what;
            EXPECT_EQ(readBytes(backup()), c.bytes) << c.what;
            // The next save starts a new file beside the copy.
            pd.save();
        }
        EXPECT_EQ(readBytes(backup()), c.bytes) << c.what;
        EXPECT_FALSE(PersistentData(folder).FIRST_LAUNCH_VISIBLE) << c.what;
    }
}

TEST_F(SettingsFileTest, ADamagedFileAtLoadIsSetAsideAndTheFieldsStay) {
    PersistentData pd(folder);
    pd.STARTING_POINTS = 15000;
    writeBytes(file(), {0x00, 0x01});
    engine::LogCapture log;
    pd.load();
    EXPECT_EQ(pd.STARTING_POINTS, 15000);
    EXPECT_TRUE(log.contains("not used at load"));
    EXPECT_TRUE(fs::exists(backup()));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
    PersistentData pd(folder);
    pd.save();
    const std::vector<uint8_t> before = readBytes(file());
    // Something holds the temporary file's place.
    fs::create_directories(folder / "playerInfo.dat.tmp" / "x");
    pd.STARTING_POINTS = 100000;
    engine::LogCapture log;
    pd.save();
    EXPECT_FALSE(pd.lastSaveSucceeded());
    EXPECT_TRUE(log.contains("the old file is kept"));
    EXPECT_EQ(readBytes(file()), before);
}

TEST_F(SettingsFileTest, AnUnusableFileThatCannotBeMovedIsNeverWrittenOver) {
    // A folder in the backup's place (with something in it) stops the rename.
    fs::create_directories(backup() / "x");
    writeBytes(file(), {1, 2, 3});
    engine::LogCapture log;
    PersistentData pd(folder);
    EXPECT_TRUE(log.contains("could not be renamed"));
    EXPECT_TRUE(log.contains("left where it is"));
    pd.save();
    EXPECT_FALSE(pd.lastSaveSucceeded());
    EXPECT_EQ(readBytes(file()), (std::vector<uint8_t>{1, 2, 3}));
    // Once the way is clear the file is moved aside and the save goes through.
    fs::remove_all(backup());
    pd.save();
    EXPECT_TRUE(pd.lastSaveSucceeded());
    EXPECT_EQ(readBytes(backup()), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(PersistentDataInMemory, WithoutAFolderItKeepsEverythingInMemory) {
    PersistentData pd({});
    EXPECT_TRUE(pd.FIRST_LAUNCH_VISIBLE);
    engine::LogCapture log;
    pd.save();
    EXPECT_FALSE(pd.lastSaveSucceeded());
    EXPECT_TRUE(log.contains("no data folder"));
}

}  // namespace
}  // namespace riichi

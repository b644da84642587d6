// The settings files: the exact bytes of playerInfo.dat, the text of the second
// file, the first launch, start-up and load, record changes through the table's
// record counter, values out of range, files set aside into dated backups instead
// of lost, links, things that are no files, two programs saving at once, and saves
// that fail.
#include "menus/persistent_data.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "../engine/nrbf_bytes.hpp"
#include "engine/log.hpp"
#include "engine/nrbf.hpp"
#include "table/headless_presentation.hpp"
#include "table/lifetime_records.hpp"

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

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The bytes of `s` with one member changed as a generic record (values our writer
/// cannot make: a records array of another length, a flag byte of 2).
std::vector<uint8_t> editedBytes(const Settings& s, const std::string& member,
                                 const std::function<void(engine::nrbf::Member&)>& edit) {
    engine::nrbf::ReadResult read = engine::nrbf::read(PlayerSettings::toBytes(s));
    for (engine::nrbf::Member& m : read.record->members)
        if (m.name == member) edit(m);
    return engine::nrbf::write(*read.record);
}

/// Reads `bytes` as playerInfo.dat into the first-launch values.
bool readRecord(std::span<const uint8_t> bytes, Settings& out, std::string& error) {
    std::vector<std::string> replaced;
    out = Settings{};
    return PlayerSettings::fromBytes(bytes, out, replaced, error);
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
    fs::path moreFile() const { return folder / "settings.txt"; }
    std::vector<fs::path> backups(const char* name = "playerInfo.dat") const {
        return PersistentData::backupsOf(folder, name);
    }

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
    Settings s;
    s.RECORDS = {3, 1, 12000, 8000, 14, 0};
    s.RULE_PRESET = RulePreset::standard;  // the second file's: not in this one
    const std::vector<uint8_t> expected = expectedFile();
    ASSERT_EQ(expected.size(), 413u);
    EXPECT_EQ(PlayerSettings::toBytes(s), expected);

    Settings back;
    std::string error;
    ASSERT_TRUE(readRecord(expected, back, error)) << error;
    s.RULE_PRESET = RulePreset::classic;
    EXPECT_EQ(back, s);

    // Any shorter piece of it is refused, with a reason.
    for (size_t n = 0; n < expected.size(); ++n) {
        std::string why;
        EXPECT_FALSE(readRecord(std::span(expected.data(), n), back, why)) << n;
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
    Settings read;
    ASSERT_TRUE(readRecord(s.bytes, read, error)) << error;
    EXPECT_EQ(read.STARTING_POINTS, 30000);
    EXPECT_EQ(read.ANIMATION_TIME, 2.0f);
    EXPECT_TRUE(read.FAST_WALL_BUILD);
    EXPECT_FALSE(read.ENGLISH_TILES);
    EXPECT_EQ(read.AD_GRACE_COUNTER, 2);
    EXPECT_EQ(read.RECORDS, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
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
    Settings out;
    ASSERT_TRUE(readRecord(streamWith("PlayerSettings", kStored), out, base_error)) << base_error;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readRecord(c.bytes, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(SettingsFileTest, FirstLaunchTakesItsValuesAndWritesNothing) {
    PersistentData pd(folder);
    expectFirstLaunch(pd);
    EXPECT_FALSE(fs::exists(file()));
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

TEST_F(SettingsFileTest, EachRoundsRecordsGoOnTopOfWhatAnotherProgramSavedMeanwhile) {
    PersistentData pd(folder);
    {
        LifetimeRecords records(pd, 0);
        records.count(RecordIndex::tiles_stolen);
        records.best(RecordIndex::most_valuable_hand, 8000);
        EXPECT_EQ(pd.RECORDS[4], 1) << "a count shows at once";
        EXPECT_EQ(PersistentData(folder).RECORDS[4], 0) << "and is saved as the round ends";
        records.save();
        {
            // Meanwhile another part of the game saves records of its own.
            PersistentData other(folder);
            other.RECORDS[0] = 7;
            other.RECORDS[2] = 12000;
            other.save();
        }
        records.count(RecordIndex::tiles_stolen);
        records.best(RecordIndex::most_valuable_hand, 9000);
    }  // the last round's counts are saved as the records go
    EXPECT_EQ(pd.RECORDS[0], 7);
    EXPECT_EQ(pd.RECORDS[4], 2);
    EXPECT_EQ(pd.RECORDS[2], 12000) << "a better hand saved elsewhere stays";
    EXPECT_EQ(PersistentData(folder).RECORDS[4], 2);
    EXPECT_EQ(PersistentData(folder).RECORDS[2], 12000);
}

TEST_F(SettingsFileTest, AFileItCannotUseIsKeptAsBackupAndTheRunIsAFirstLaunch) {
    Settings good;
    good.STARTING_POINTS = 50000;
    const std::vector<uint8_t> five = editedBytes(good, "RECORDS", [](engine::nrbf::Member& m) {
        m.elements.resize(5, engine::nrbf::Primitive::int32(9));
    });
    std::vector<uint8_t> truncated = PlayerSettings::toBytes(good);
    truncated.resize(200);
    std::vector<uint8_t> wrong_class = PlayerSettings::toBytes(good);
    wrong_class[99] = 'Q';  // "PlayerSettings" becomes "QlayerSettings"
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"five records", five, "keeps 5 records where this build keeps 6"},
        {"cut short", truncated, "runs past the end of the stream"},
        {"another record", wrong_class, "not a PlayerSettings"},
        {"not a stream at all", std::vector<uint8_t>(50, 'x'), "no header"},
        {"empty", {}, "the stream ends"},
        {"far too large", std::vector<uint8_t>(PersistentData::kMaxFileBytes + 1, 0),
         "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        for (const fs::path& b : backups()) fs::remove(b);
        writeBytes(file(), c.bytes);
        engine::LogCapture log;
        {
            PersistentData pd(folder);
            expectFirstLaunch(pd);
            EXPECT_TRUE(log.contains(c.reason)) << c.what;
            EXPECT_TRUE(log.contains("and this run starts as a first launch")) << c.what;
            EXPECT_FALSE(fs::exists(file())) << c.what;
            ASSERT_EQ(backups().size(), 1u) << c.what;
            EXPECT_EQ(readBytes(backups()[0]), c.bytes) << c.what;
            // The next save starts a new file beside the copy.
            pd.save();
        }
        ASSERT_EQ(backups().size(), 1u) << c.what;
        EXPECT_EQ(readBytes(backups()[0]), c.bytes) << c.what;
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
    EXPECT_EQ(backups().size(), 1u);
    EXPECT_FALSE(fs::exists(file()));
}

// Each member at its limits and past them: a value out of range takes its default with
// a line naming it, the file as it was is kept as a backup and written again whole, and
// every other value stays.
TEST_F(SettingsFileTest, ValuesOutOfRangeTakeTheirDefaultsAndTheRestStays) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    Settings base;  // away from the defaults, so a kept value shows
    base.STARTING_POINTS = 40000;
    base.ANIMATION_TIME = 3;
    base.ENGLISH_TILES = false;
    base.MASTER_AUDIO = -20;
    base.SFX_AUDIO = -30;
    base.RECORDS = {1, 2, 3, 4, 5, 6};
    base.AD_GRACE_COUNTER = 2;
    using Set = std::function<void(Settings&)>;
    const struct {
        const char* member;  // empty: in range
        Set set;
    } cases[] = {
        {"", [](Settings& s) { s.STARTING_POINTS = 0; }},
        {"", [](Settings& s) { s.STARTING_POINTS = setting_limits::kMaxStartingPoints; }},
        {"STARTING_POINTS", [](Settings& s) { s.STARTING_POINTS = -1; }},
        {"STARTING_POINTS",
         [](Settings& s) { s.STARTING_POINTS = setting_limits::kMaxStartingPoints + 1; }},
        {"STARTING_POINTS", [](Settings& s) { s.STARTING_POINTS = 2147483148; }},
        {"STARTING_POINTS", [](Settings& s) { s.STARTING_POINTS = kMax; }},
        {"STARTING_POINTS", [](Settings& s) { s.STARTING_POINTS = kMin; }},
        {"", [](Settings& s) { s.ANIMATION_TIME = 0; }},
        {"", [](Settings& s) { s.ANIMATION_TIME = 10; }},
        {"ANIMATION_TIME", [](Settings& s) { s.ANIMATION_TIME = -0.5f; }},
        {"ANIMATION_TIME", [](Settings& s) { s.ANIMATION_TIME = 10.5f; }},
        {"ANIMATION_TIME", [](Settings& s) { s.ANIMATION_TIME = kNaN; }},
        {"ANIMATION_TIME", [](Settings& s) { s.ANIMATION_TIME = kInf; }},
        {"ANIMATION_TIME", [](Settings& s) { s.ANIMATION_TIME = -kInf; }},
        {"ANIMATION_TIME", [](Settings& s) { s.ANIMATION_TIME = 3e38f; }},
        {"", [](Settings& s) { s.SPFX_AUDIO = -80; }},
        {"SPFX_AUDIO", [](Settings& s) { s.SPFX_AUDIO = -80.5f; }},
        {"MASTER_AUDIO", [](Settings& s) { s.MASTER_AUDIO = 0.5f; }},
        {"AMBIENT_AUDIO", [](Settings& s) { s.AMBIENT_AUDIO = kNaN; }},
        {"SFX_AUDIO", [](Settings& s) { s.SFX_AUDIO = -kInf; }},
        {"RECORDS[2]", [](Settings& s) { s.RECORDS[2] = -1; }},
        {"", [](Settings& s) { s.RECORDS[3] = kMax; }},
        {"AD_GRACE_COUNTER", [](Settings& s) { s.AD_GRACE_COUNTER = kMin; }},
        {"ROUNDS_SINCE_LAST_AD", [](Settings& s) { s.ROUNDS_SINCE_LAST_AD = -3; }},
    };
    const auto check = [&](const std::string& what, const std::vector<uint8_t>& bytes,
                           const std::string& member, Settings expected) {
        for (const fs::path& b : backups()) fs::remove(b);
        writeBytes(file(), bytes);
        engine::LogCapture log;
        PersistentData pd(folder);
        EXPECT_FALSE(pd.FIRST_LAUNCH_VISIBLE) << what;
        EXPECT_EQ(pd.settings(), expected) << what;
        EXPECT_TRUE(inRange(pd.settings())) << what;
        if (member.empty()) {
            EXPECT_TRUE(backups().empty()) << what;
            EXPECT_EQ(readBytes(file()), bytes) << what;
            return;
        }
        EXPECT_TRUE(log.contains(member + " was out of range and set to the default")) << what;
        ASSERT_EQ(backups().size(), 1u) << what;
        EXPECT_EQ(readBytes(backups()[0]), bytes) << what;
        // Written again whole: the next start finds nothing to mend.
        EXPECT_EQ(readBytes(file()), PlayerSettings::toBytes(expected)) << what;
        PersistentData next(folder);
        EXPECT_EQ(backups().size(), 1u) << what;
    };
    for (const auto& c : cases) {
        Settings stored = base;
        c.set(stored);
        Settings expected = stored;
        replaceValuesOutOfRange(expected);
        const std::string what = c.member[0] ? c.member : "in range";
        check(what, PlayerSettings::toBytes(stored), c.member, expected);
        if (c.member[0]) {
            EXPECT_NE(expected, stored) << what;
        }
    }
    // A flag is one byte, 0 or 1; any other is damage.
    Settings expected = base;
    expected.ENGLISH_TILES = true;
    check("flag byte 2",
          editedBytes(base, "ENGLISH_TILES", [](engine::nrbf::Member& m) { m.value.bits = 2; }),
          "ENGLISH_TILES", expected);
}

TEST_F(SettingsFileTest, BackupsAreKeptApartAndTheNewestFewStay) {
    for (int i = 0; i < PersistentData::kBackupsKept + 2; ++i) {
        writeBytes(file(), {static_cast<uint8_t>(i)});
        PersistentData pd(folder);
    }
    const std::vector<fs::path> kept = backups();
    ASSERT_EQ(kept.size(), static_cast<size_t>(PersistentData::kBackupsKept));
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(readBytes(kept[i]), (std::vector<uint8_t>{static_cast<uint8_t>(i + 2)}))
            << kept[i];
}

TEST_F(SettingsFileTest, ALinkIsWrittenThroughToItsTarget) {
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    Settings stored;
    stored.STARTING_POINTS = 35000;
    writeBytes(elsewhere / "real.dat", PlayerSettings::toBytes(stored));
    fs::create_symlink(fs::path("elsewhere") / "real.dat", file());
    PersistentData pd(folder);
    EXPECT_EQ(pd.STARTING_POINTS, 35000);
    pd.STARTING_POINTS = 45000;
    pd.save();
    ASSERT_TRUE(pd.lastSaveSucceeded()) << pd.saveError();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(PersistentData(folder).STARTING_POINTS, 45000);
    Settings back;
    std::string error;
    ASSERT_TRUE(readRecord(readBytes(elsewhere / "real.dat"), back, error)) << error;
    EXPECT_EQ(back.STARTING_POINTS, 45000);
}

TEST_F(SettingsFileTest, WhatIsNoFileIsNeitherReadNorReplaced) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(file());
        c.make(file());
        engine::LogCapture log;
        // A FIFO without a writer would block an ordinary open: this returns at once.
        PersistentData pd(folder);
        expectFirstLaunch(pd);
        EXPECT_TRUE(log.contains("left where it is")) << c.what;
        pd.save();
        EXPECT_FALSE(pd.lastSaveSucceeded()) << c.what;
        EXPECT_NE(pd.saveError().find("playerInfo.dat"), std::string::npos) << pd.saveError();
        EXPECT_EQ(pd.failedSaves(), 1) << c.what;
        const fs::file_status st = fs::symlink_status(file());
        EXPECT_FALSE(fs::is_regular_file(st)) << c.what;
        EXPECT_TRUE(backups().empty()) << c.what;
    }
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndMemoryAndTheNextSaveTriesAgain) {
    PersistentData pd(folder);
    pd.save();
    ASSERT_TRUE(pd.lastSaveSucceeded());
    const std::vector<uint8_t> before = readBytes(file());
    // Something of another program's takes the second file's place.
    fs::remove(moreFile());
    fs::create_directories(moreFile() / "x");
    pd.STARTING_POINTS = 100000;
    engine::LogCapture log;
    pd.save();
    EXPECT_FALSE(pd.lastSaveSucceeded());
    EXPECT_EQ(pd.saveError(), "settings.txt is not a regular file");
    EXPECT_EQ(pd.failedSaves(), 1);
    EXPECT_TRUE(log.contains("kept in memory and saved again at the next save"));
    EXPECT_EQ(pd.STARTING_POINTS, 100000);
    fs::remove_all(moreFile());
    pd.save();
    EXPECT_TRUE(pd.lastSaveSucceeded());
    EXPECT_TRUE(pd.saveError().empty());
    EXPECT_NE(readBytes(file()), before);
    EXPECT_EQ(PersistentData(folder).STARTING_POINTS, 100000);
}

// Two programs saving into one folder at once: every read of the file between their
// saves finds a whole one.
TEST_F(SettingsFileTest, TwoWritersInOneFolderNeverLeaveADamagedFile) {
    PersistentData(folder).save();
    constexpr int kSaves = 200;
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PersistentData pd(folder);
            for (int i = 0; i < kSaves; ++i) {
                pd.STARTING_POINTS = 1000 * (w + 1) + i;
                pd.save();
                if (!pd.lastSaveSucceeded()) ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    int reads = 0, bad = 0, running = 2;
    while (running > 0) {
        Settings s;
        std::string error;
        ++reads;
        if (!readRecord(readBytes(file()), s, error)) ++bad;
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                pid = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().extension(), e.path() == moreFile() ? ".txt" : ".dat") << e.path();
}

// ---- The second file -----------------------------------------------------------------

TEST(MoreSettingsFile, ItsTextComesBackAndKeepsLinesOfOtherBuilds) {
    Settings s;
    s.OPPONENT_STRENGTH = OpponentStrength::strong;
    s.RULE_PRESET = RulePreset::standard;
    s.NO_CALLS = true;
    s.GRAPHICS = GraphicsQuality::low;
    const std::string text = MoreSettingsText::toText(s, {"FUTURE_THING=7"});
    EXPECT_EQ(text,
              "# Riichi: the settings newer than playerInfo.dat, one KEY=value a line.\n"
              "version=1\nOPPONENT_STRENGTH=strong\nRULE_PRESET=standard\nAUTO_WIN=0\n"
              "NO_CALLS=1\nAUTO_DISCARD=0\nDRILL_STREAK=0\nDRILL_ANSWERS=0\nDRILL_RIGHT=0\n"
              "GRAPHICS=low\nFUTURE_THING=7\n");
    Settings back;
    std::vector<std::string> unknown, replaced;
    std::string error;
    ASSERT_TRUE(MoreSettingsText::fromText(text, back, unknown, replaced, error)) << error;
    EXPECT_EQ(back, s);
    EXPECT_EQ(unknown, (std::vector<std::string>{"FUTURE_THING=7"}));
    EXPECT_TRUE(replaced.empty());
}

TEST(MoreSettingsFile, ReadsWhatItCanAndNamesWhatItCannot) {
    const struct {
        std::string text;
        bool usable;
        std::vector<std::string> replaced;
        OpponentStrength strength;
    } cases[] = {
        // Blank lines, comments, spaces and CR line ends are fine; a later version too.
        {"\n# hi\r\nversion = 2\r\n OPPONENT_STRENGTH = strong \r\n",
         true,
         {},
         OpponentStrength::strong},
        {"version=1\nOPPONENT_STRENGTH=expert\n", true, {}, OpponentStrength::expert},
        {"version=1\nOPPONENT_STRENGTH=brutal\nAUTO_WIN=1\n",
         true,
         {"OPPONENT_STRENGTH"},
         OpponentStrength::normal},
        {"version=1\nAUTO_WIN=2\nNO_CALLS=yes\nGRAPHICS=ultra\n",
         true,
         {"AUTO_WIN", "NO_CALLS", "GRAPHICS"},
         OpponentStrength::normal},
        {"version=1\nOPPONENT_STRENGTH=strong\nOPPONENT_STRENGTH=normal\n",
         true,
         {"OPPONENT_STRENGTH (given again)"},
         OpponentStrength::strong},
        {"version=1\njunk\n", true, {"line 2 (no KEY=value)"}, OpponentStrength::normal},
        {"OPPONENT_STRENGTH=strong\nversion=1\n", false, {}, OpponentStrength::normal},
        {"version=x\n", false, {}, OpponentStrength::normal},
        {"version=0\n", false, {}, OpponentStrength::normal},
        {"", false, {}, OpponentStrength::normal},
        {std::string("\0\xff\x01", 3), false, {}, OpponentStrength::normal},
    };
    for (const auto& c : cases) {
        Settings s;
        std::vector<std::string> unknown, replaced;
        std::string error;
        EXPECT_EQ(MoreSettingsText::fromText(c.text, s, unknown, replaced, error), c.usable)
            << c.text;
        EXPECT_EQ(error.empty(), c.usable) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
        EXPECT_EQ(s.OPPONENT_STRENGTH, c.strength) << c.text;
        EXPECT_TRUE(inRange(s)) << c.text;
    }
}

TEST_F(SettingsFileTest, TheSecondFileLivesBesideTheFirstWithItsOwnBackups) {
    {
        PersistentData pd(folder);
        pd.RULE_PRESET = RulePreset::standard;
        pd.AUTO_DISCARD = true;
        pd.save();
    }
    const std::vector<uint8_t> main_bytes = readBytes(file());
    EXPECT_EQ(main_bytes.size(), 413u);  // the first file's layout is untouched
    writeText(moreFile(), readText(moreFile()) + "SOMETHING_LATER=3\n");
    {
        PersistentData pd(folder);
        EXPECT_EQ(pd.RULE_PRESET, RulePreset::standard);
        EXPECT_TRUE(pd.AUTO_DISCARD);
        pd.save();
    }
    EXPECT_NE(readText(moreFile()).find("SOMETHING_LATER=3\n"), std::string::npos);

    // A bad value: its default, a backup, the rest kept; a damaged file: all defaults.
    writeText(moreFile(), "version=1\nRULE_PRESET=standard\nAUTO_DISCARD=7\n");
    {
        engine::LogCapture log;
        PersistentData pd(folder);
        EXPECT_TRUE(log.contains("AUTO_DISCARD was out of range"));
        EXPECT_EQ(pd.RULE_PRESET, RulePreset::standard);
        EXPECT_FALSE(pd.AUTO_DISCARD);
        EXPECT_EQ(backups("settings.txt").size(), 1u);
        EXPECT_NE(readText(moreFile()).find("AUTO_DISCARD=0\n"), std::string::npos);
    }
    writeText(moreFile(), "not settings at all\n");
    {
        engine::LogCapture log;
        PersistentData pd(folder);
        EXPECT_TRUE(log.contains("its settings take their defaults"));
        EXPECT_EQ(pd.RULE_PRESET, RulePreset::classic);
        EXPECT_FALSE(pd.FIRST_LAUNCH_VISIBLE);
        EXPECT_EQ(backups("settings.txt").size(), 2u);
        EXPECT_FALSE(fs::exists(moreFile()));
    }
    EXPECT_EQ(readBytes(file()), main_bytes);
    EXPECT_TRUE(backups().empty());
}

TEST_F(SettingsFileTest, OtherBuildsLinesNeverGrowTheFilePastWhatIsRead) {
    // Just under the read limit with other builds' lines: saved back, it is still read.
    {
        PersistentData pd(folder);
        pd.RULE_PRESET = RulePreset::standard;
        pd.save();
    }
    std::string text = readText(moreFile());
    for (int i = 0; text.size() + 40 < PersistentData::kMaxFileBytes; ++i)
        text += "LATER_SETTING_" + std::to_string(i) + "=" + std::string(12, 'x') + "\n";
    writeText(moreFile(), text);
    {
        engine::LogCapture log;
        PersistentData pd(folder);
        EXPECT_TRUE(log.contains("lines of other builds' settings left out"));
        EXPECT_EQ(pd.RULE_PRESET, RulePreset::standard);
        pd.AUTO_WIN = true;
        pd.save();
    }
    const std::string saved = readText(moreFile());
    EXPECT_LE(saved.size(), PersistentData::kMaxFileBytes / 2);
    EXPECT_NE(saved.find("LATER_SETTING_0="), std::string::npos);
    EXPECT_EQ(backups("settings.txt").size(), 1u);  // the file as it was
    PersistentData again(folder);
    EXPECT_EQ(again.RULE_PRESET, RulePreset::standard);
    EXPECT_TRUE(again.AUTO_WIN);
    // The writer keeps to the same room whatever it is given.
    const std::vector<std::string> many(10000, "LATER=" + std::string(60, 'y'));
    EXPECT_LE(MoreSettingsText::toText(Settings{}, many).size(),
              MoreSettingsText::kMaxKeptBytes + 2048);
}

TEST_F(SettingsFileTest, TemporaryFilesOfKilledSavesGoAtStart) {
    const fs::path records = folder / "records";
    fs::create_directories(records);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<fs::path> stale = {folder / "settings.txt.4242-0.tmp",
                                         folder / "playerInfo.dat.4242-1.tmp",
                                         records / "2026-12-25_14-03-59_seed-42.json.77-3.tmp"};
    const std::vector<fs::path> kept = {folder / "settings.txt.4243-0.tmp",  // a save under way
                                        folder / "notes.tmp", records / "mine.json.tmp",
                                        folder / "x.12-a.tmp"};
    for (const fs::path& p : stale) writeText(p, "half");
    for (const fs::path& p : kept) writeText(p, "mine");
    for (const fs::path& p : stale) fs::last_write_time(p, old);
    for (size_t i = 1; i < kept.size(); ++i) fs::last_write_time(kept[i], old);
    PersistentData pd(folder);
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(SettingsFileTest, ADataFolderThatIsAFileIsSaidSo) {
    const fs::path not_a_folder = folder / "a-file";
    writeText(not_a_folder, "mine");
    engine::LogCapture log;
    PersistentData pd(not_a_folder);
    EXPECT_TRUE(log.contains("is not a folder (a file is there)")) << log.lines().size();
    EXPECT_FALSE(log.contains("kept as "));
    pd.save();
    EXPECT_FALSE(pd.lastSaveSucceeded());
    EXPECT_EQ(readText(not_a_folder), "mine");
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

// The records folder: names, the newest 500 kept, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "engine/data_folder.hpp"

#include "records/record_store.hpp"

namespace riichi::records {
namespace {

class RecordStore : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("riichi-record-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static MatchRecord at(int64_t ended_at, uint64_t seed) {
        MatchRecord m;
        m.ended_at = ended_at;
        m.seed = seed;
        RoundLog r;
        r.dora = {11};
        for (SeatLog& seat : r.seats)
            seat.hand = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24};
        m.rounds.push_back(r);
        return m;
    }
    std::filesystem::path dir_;
};

TEST_F(RecordStore, KeepsTheNewestAndLeavesOtherFilesAlone) {
    const std::filesystem::path folder = recordsFolder(dir_);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "mine";
    std::string error;
    std::filesystem::path written;
    for (int64_t i = 0; i < 5; ++i)
        ASSERT_TRUE(saveRecord(folder, at(1'700'000'000 + 3600 * i, 7), error, 3, &written))
            << error;
    EXPECT_TRUE(isRecordFileName(written.filename().string())) << written;
    EXPECT_NE(written.filename().string().find("_seed-7.json"), std::string::npos);
    const std::vector<std::filesystem::path> kept = listRecords(folder);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], written);  // newest first
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));

    MatchRecord back;
    ASSERT_TRUE(loadRecord(kept[0], back, error)) << error;
    EXPECT_EQ(back.ended_at, 1'700'000'000 + 3600 * 4);

    // The same second and seed again: a second file, not an overwrite.
    ASSERT_TRUE(saveRecord(folder, at(1'700'000'000 + 3600 * 4, 7), error, 10));
    EXPECT_EQ(listRecords(folder).size(), 4u);
}

TEST_F(RecordStore, SavesOfOneNameAtOneMomentKeepEveryRecord) {
    // Two games on one folder finishing in the same second: every save that says it was
    // written is there, none replaced another (more than the names of one second, too).
    const std::filesystem::path folder = recordsFolder(dir_);
    constexpr int kThreads = 4, kEach = 30;
    std::atomic<int> saved{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MatchRecord m = at(1'700'000'000, 7);
                m.title = {std::to_string(t) + "-" + std::to_string(i)};
                std::string error;
                if (saveRecord(folder, m, error, 1000)) ++saved;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(saved.load(), kThreads * kEach);
    const std::vector<std::filesystem::path> files = listRecords(folder);
    EXPECT_EQ(files.size(), static_cast<size_t>(saved.load()));
    std::set<std::string> titles;
    for (const std::filesystem::path& f : files) {
        MatchRecord m;
        std::string error;
        ASSERT_TRUE(loadRecord(f, m, error)) << error;
        titles.insert(m.title.at(0));
    }
    EXPECT_EQ(titles.size(), files.size());

    // The writer's own answer: a name taken is left as it is.
    EXPECT_EQ(engine::writeNewFileAtomically(files[0], "other"), engine::WriteOutcome::exists);
    MatchRecord m;
    std::string error;
    EXPECT_TRUE(loadRecord(files[0], m, error)) << error;
}

TEST_F(RecordStore, AFolderThatCannotBeMadeIsReported) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "records") << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(saveRecord(recordsFolder(dir_), at(1'700'000'000, 1), error));
    EXPECT_NE(error.find("records"), std::string::npos) << error;
}

TEST(RecordFileNames, OnlyTheStoresOwnNamesCount) {
    EXPECT_TRUE(isRecordFileName("2026-12-25_14-03-59_seed-42.json"));
    EXPECT_TRUE(isRecordFileName("2026-12-25_14-03-59_seed-42-2.json"));
    for (const char* other :
         {"notes.json", "2026-12-25_14-03-59_seed-.json", "2026-12-25_14-03-59_seed-42.txt",
          "2026-12-25 14-03-59_seed-42.json", "2026-12-25_14-03-59_seed-4x.json"})
        EXPECT_FALSE(isRecordFileName(other)) << other;
}

}  // namespace
}  // namespace riichi::records

#pragma once
// The records folder as MATCH HISTORY and STATISTICS read it, whatever it holds: the
// files are listed by name, time and size first (newest first); a file is read only when
// its row is shown or its figures are counted; and what was read of it (its summary) is
// kept in a small index in the data folder, keyed by name, time and size, so a second
// opening reads nothing. One check decides for both screens whether a record counts: it
// is read, and it replays on the table.
//
// The reading runs on a worker (RecordReading), and the frame shows its progress.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/worker_thread.hpp"
#include "menus/match_stats.hpp"
#include "table/settings.hpp"

namespace riichi {

/// A record file as the folder lists it.
struct RecordFile {
    std::string name;      // in the records folder
    int64_t modified = 0;  // its modification time, nanoseconds since 1970
    uint64_t size = 0;     // bytes
};

/// What the screens need of one record file, read once.
struct RecordSummary {
    RecordFile file;
    std::filesystem::path path;
    bool readable = false;  // read as a record
    bool replays = false;   // and the table reaches its results: the record counts
    std::string problem;    // why it does not (printable)
    int64_t ended_at = 0;   // seconds since 1970, 0 unknown
    int32_t winds = 1;
    int32_t rounds = 0;
    bool has_final = false;
    std::array<int32_t, 4> final_points{};
    // The rules and the computer seats' strength, when the record names them.
    std::optional<RulePreset> preset;
    std::optional<OpponentStrength> opponents;
    MatchFigures figures;  // the player's (seat 0) part of the statistics

    bool counts() const { return readable && replays; }
};

/// The summary of one record file, read now (at most kMaxRecordFileBytes of it).
RecordSummary summarizeRecordFile(const std::filesystem::path& folder, const RecordFile& file);

class RecordLibrary {
  public:
    /// For `data_folder` (empty: no folder, nothing listed). Makes and reads nothing yet.
    explicit RecordLibrary(std::filesystem::path data_folder);

    /// "records-index.txt" in the data folder.
    static std::filesystem::path indexPath(const std::filesystem::path& data_folder);

    /// Lists the records folder afresh: files named as records, newest first. The index is
    /// read the first time.
    void list();
    const std::vector<RecordFile>& files() const { return files_; }
    /// The summary of files()[i]: the index's when its name, time and size match, else the
    /// file is read now and the summary kept.
    const RecordSummary& summary(size_t i);
    /// Writes the index (the listed files' summaries) when something was read since.
    void saveIndex();
    /// Record files read since the library was made (not taken from the index).
    size_t filesRead() const { return files_read_; }

  private:
    void loadIndex();

    std::filesystem::path data_folder_;
    std::vector<RecordFile> files_;
    std::unordered_map<std::string, RecordSummary> index_;  // by file name
    bool index_loaded_ = false;
    bool index_changed_ = false;
    size_t files_read_ = 0;
};

/// One reading of the records folder at a time, off the frame thread: the job gets the
/// library (its own while it runs) and counts its progress; the frame polls.
class RecordReading {
  public:
    using Job =
        std::function<void(RecordLibrary&, std::atomic<size_t>& done, std::atomic<size_t>& total)>;

    explicit RecordReading(std::filesystem::path data_folder);
    ~RecordReading();
    RecordReading(const RecordReading&) = delete;
    RecordReading& operator=(const RecordReading&) = delete;

    /// Starts `job` (waiting for one still running). `done` and `total` start at 0.
    void start(Job job);
    /// A job was started and has not been finished() yet.
    bool busy() const { return started_; }
    /// True once, when the started job has returned; then its results may be read.
    bool finished();
    /// Waits for the job and answers finished().
    bool wait();
    /// The progress line: "Reading match records: 12 of 40".
    std::string progressText() const;

  private:
    std::unique_ptr<RecordLibrary> library_;
    engine::WorkerThread worker_;
    std::atomic<size_t> done_{0}, total_{0};
    std::atomic<bool> returned_{false};  // set by the job after its results are written
    bool started_ = false;
};

}  // namespace riichi

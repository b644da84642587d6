#pragma once
// The player's settings and lifetime records, kept for the whole run in two files in
// the data folder: "playerInfo.dat", a PlayerSettings record in the .NET binary object
// format (engine/nrbf.hpp) whose layout other programs read, and "settings.txt" beside
// it for the settings newer than that layout (KEY=value lines after a version line).
//
// Nothing read is trusted: a file that cannot be used (damaged, cut short, a records
// array of another length, not a regular file) is moved aside to a backup named by
// date and time and the run goes on as a first launch; a value outside its range is
// replaced by its default with a message naming it, after a copy of the file is kept as
// a backup, and every other value is kept. The newest few backups of each file stay.
//
// A save that fails keeps everything in memory, says why (saveError(), shown to the
// player) and is tried again by the next save.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_services.hpp"

namespace riichi {

/// The stored record of playerInfo.dat (member names in the file are the field names).
struct PlayerSettings {
    static constexpr int32_t NEWEST_RECORD_LENGTH = 6;

    static std::vector<uint8_t> toBytes(const Settings& s);
    /// Reads the record's members into `into` (the second file's members stay). Members
    /// may come in any order, with others besides; each of ours must be there once with
    /// its type, else the answer is false with `error` saying why. A value outside its
    /// range (a flag byte other than 0 or 1 too) gets its default and its name is added
    /// to `replaced`.
    static bool fromBytes(std::span<const uint8_t> bytes, Settings& into,
                          std::vector<std::string>& replaced, std::string& error);
};

/// The text of settings.txt.
struct MoreSettingsText {
    static constexpr int32_t kVersion = 1;
    /// The most bytes of other builds' lines kept (each with its newline): with them the
    /// text stays well under what the reader takes (PersistentData::kMaxFileBytes).
    static constexpr size_t kMaxKeptBytes = size_t{16} * 1024;

    /// Our members, then `unknown` (lines of other builds, kept as they came) while they
    /// fit in kMaxKeptBytes; the ones after are dropped, never our own.
    static std::string toText(const Settings& s, const std::vector<std::string>& unknown);
    /// Reads our members into `into`; lines it does not know go to `unknown` (as many as
    /// toText keeps; `dropped` (optional) counts the others). False with
    /// `error` when the text is not a settings text (no version line first). A bad value
    /// or a line that is no KEY=value is named in `replaced` (the member gets its default).
    static bool fromText(std::string_view text, Settings& into, std::vector<std::string>& unknown,
                         std::vector<std::string>& replaced, std::string& error,
                         size_t* dropped = nullptr);
};

class PersistentData : public TableSettings {
  public:
    static constexpr const char* kFileName = "playerInfo.dat";
    static constexpr const char* kMoreFileName = "settings.txt";
    static constexpr int32_t NEWEST_RECORD_LENGTH = PlayerSettings::NEWEST_RECORD_LENGTH;
    /// Backups kept of each file, the newest.
    static constexpr int32_t kBackupsKept = 5;
    /// A settings file is a few hundred bytes; anything far larger is not one.
    static constexpr size_t kMaxFileBytes = size_t{64} * 1024;

    /// Start-up: reads both files of `folder`, with the tutor off whatever they say, or
    /// takes the first-launch values when there is no usable playerInfo.dat. An empty
    /// folder keeps everything in memory.
    explicit PersistentData(std::filesystem::path folder);

    bool FIRST_LAUNCH_VISIBLE = false;  // not stored: true only in a run begun without a file

    /// Copies every stored member from the files into the fields, the tutor included; with
    /// no file, nothing. A file that cannot be used is set aside and the fields stay.
    void load();
    /// A record change: the stored records are read again; the settings in memory stay as
    /// the player left them (the table is already using them).
    void reload() override;
    /// Writes both files (made when missing). A failure keeps the old files, writes a
    /// debug line and keeps the reason until a save goes through.
    void save() override;

    Settings& settings() { return *this; }
    const Settings& settings() const { return *this; }

    const std::filesystem::path& folder() const { return folder_; }
    /// Empty when the folder is.
    std::filesystem::path filePath() const;
    std::filesystem::path moreFilePath() const;
    /// Whether the last save reached both files.
    bool lastSaveSucceeded() const { return save_error_.empty() && saved_once_; }
    /// Why the last save failed; empty after one that went through (or before any).
    const std::string& saveError() const { return save_error_; }
    /// Failed saves so far in this run (a screen shows a notice for each new one).
    int32_t failedSaves() const { return failed_saves_; }

    /// The backups of `name` in `folder`, oldest first.
    static std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& folder,
                                                        std::string_view name);

  private:
    enum class FileState : int32_t { missing, read, unusable };
    /// Each reads its file's members into `out`; `moment` is "start-up" or "load".
    FileState readMain(Settings& out, const char* moment);
    FileState readMore(Settings& out, const char* moment);
    /// An unusable file: moved to a backup, with a debug line saying why.
    void setAside(const std::filesystem::path& path, const std::string& reason,
                  std::string_view moment, bool& blocked, std::string_view outcome);
    /// A file with values replaced: copied to a backup, named for rewriteSettled.
    void settle(const std::filesystem::path& path, const std::vector<std::string>& replaced,
                bool& blocked);
    /// Writes the settled files again as read (with the replaced values' defaults).
    void rewriteSettled(const Settings& as_read);
    /// Moves (or copies) a file to a new dated backup, keeping the newest kBackupsKept;
    /// false (and a debug line) when it cannot. A file that is there but cannot be moved
    /// sets `blocked`: it is not written over until it can be.
    bool backUp(const std::filesystem::path& file, bool move, bool& blocked, std::string* kept);
    bool writeOne(const std::filesystem::path& file, std::string_view bytes, bool& blocked,
                  std::string& why);
    void noteFailedSave(const std::string& why);

    std::filesystem::path folder_;
    // An unusable file that could not be moved aside: it is not written over until it is.
    bool main_blocked_ = false;
    bool more_blocked_ = false;
    std::vector<std::string> more_unknown_;       // lines of settings.txt kept for other builds
    std::vector<std::filesystem::path> rewrite_;  // files read with values replaced
    std::string save_error_;
    int32_t failed_saves_ = 0;
    bool saved_once_ = false;
};

}  // namespace riichi

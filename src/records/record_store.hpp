#pragma once
// The records folder: "records" in the data folder, one match record file per
// finished match, named by the time the match ended and its seed
// ("2026-12-25_14-03-59_seed-42.json", local time), so names sort oldest first.
// Files are written whole (a temporary file renamed over the name); the folder keeps
// the newest files up to a limit and removes the oldest. Only files named as this
// folder names them are ever counted or removed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "records/match_record.hpp"

namespace riichi::records {

inline constexpr size_t kKeptRecords = 500;

std::filesystem::path recordsFolder(const std::filesystem::path& data_folder);

/// "YYYY-MM-DD_HH-MM-SS_seed-N.json" for a match that ended at `ended_at` (seconds
/// since 1970, local time).
std::string recordFileName(int64_t ended_at, uint64_t seed);
/// Whether `name` is a file name recordFileName makes.
bool isRecordFileName(const std::string& name);

/// Writes `record` into `folder` (made when missing) under its name, then removes the
/// oldest record files beyond `keep`. On failure answers false with the reason in `error`
/// and leaves the folder as it was. `written` (optional) receives the file's path.
bool saveRecord(const std::filesystem::path& folder, const MatchRecord& record, std::string& error,
                size_t keep = kKeptRecords, std::filesystem::path* written = nullptr);

/// The record files in `folder`, newest first; none when there is no such folder.
std::vector<std::filesystem::path> listRecords(const std::filesystem::path& folder);

}  // namespace riichi::records

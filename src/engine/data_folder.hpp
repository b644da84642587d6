#pragma once
// The application's data folder, where the settings and records live, and the
// one way files are written there: whole, through a temporary file of this
// process's own in the same folder that is synced and then renamed over the old
// one, so a crash, a full disk or another program saving at the same moment never
// leaves half a file. Files are read only when they are regular files, opened
// without blocking. Paths are made from fixed names only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Where the data folder is for these environment values (either may be null):
/// `xdg_data_home`/riichi when that is an absolute path, else `home`/.local/share/riichi.
/// Empty when neither is usable. Makes nothing.
std::filesystem::path dataFolderFor(const char* xdg_data_home, const char* home);

/// The data folder of this run ($XDG_DATA_HOME, $HOME), made when missing. Empty, with a
/// debug line, when it is unknown or cannot be made.
std::filesystem::path dataFolder();

/// Replaces `path` with `bytes`: written to a temporary file beside it named after this
/// process, synced, renamed over `path`. A symbolic link is written through to its target
/// (the link stays); anything there but a regular file is refused. On failure answers
/// false, writes a debug line, puts the reason into `error` (when given), removes the
/// temporary file and leaves the old file as it was.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

enum class WriteOutcome : int32_t { written, exists, failed };
/// As writeFileAtomically, but never replaces a file: `exists` (nothing written) when a
/// file of that name is there, even one another program put there a moment before.
WriteOutcome writeNewFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    std::string* error = nullptr);

/// Whether `name` is one of the temporary files writeFileAtomically makes
/// ("settings.txt.1234-0.tmp").
bool isTemporaryName(std::string_view name);
/// Removes the temporary files of saves that never finished (a killed program leaves
/// them): files in `folder` named as isTemporaryName says and last written longer than
/// `age` ago. Answers how many went.
size_t removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age);

enum class ReadOutcome : int32_t { read, missing, refused };
/// Reads the whole of `path` into `bytes` when it is a regular file (a link to one
/// counts) of at most `max_bytes`. Never blocks on a FIFO or a device: those, folders
/// and larger files are refused with the reason in `error`, as is a failed read.
ReadOutcome readRegularFile(const std::filesystem::path& path, size_t max_bytes, std::string& bytes,
                            std::string& error);

/// Where a file's link, if it is one, finally points (`path` itself when it is none).
std::filesystem::path linkTarget(const std::filesystem::path& path);

}  // namespace engine

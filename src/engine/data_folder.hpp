#pragma once
// The application's data folder, where the settings and records live, and the
// one way files are written there: whole, through a temporary file in the same
// folder that is synced and then renamed over the old one, so a crash or a full
// disk never leaves half a file. Paths are made from fixed names only.

#include <filesystem>
#include <string_view>

namespace engine {

/// Where the data folder is for these environment values (either may be null):
/// `xdg_data_home`/riichi when that is an absolute path, else `home`/.local/share/riichi.
/// Empty when neither is usable. Makes nothing.
std::filesystem::path dataFolderFor(const char* xdg_data_home, const char* home);

/// The data folder of this run ($XDG_DATA_HOME, $HOME), made when missing. Empty, with a
/// debug line, when it is unknown or cannot be made.
std::filesystem::path dataFolder();

/// Replaces `path` with `bytes`: written to `path` + ".tmp", synced, renamed over `path`.
/// On failure answers false, writes a debug line, removes the temporary file and leaves
/// the old file as it was.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine

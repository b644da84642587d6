#pragma once
// What riichi-score is asked to do: the command line (or one batch line) read
// into a request, checked for everything a real table could not produce.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_set.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::score {

/// A meld called (or a quad declared) before the win.
struct CalledMeld {
    MeldType type = MeldType::none;
    bool open = true;    // false only for --closed-kan
    TileList tiles;      // as given on the command line
    std::string option;  // "--chi", "--pon", "--kan" or "--closed-kan", for messages
};

/// One hand to score, as given; every field already checked.
struct ScoreRequest {
    TileList concealed;  // the concealed tiles, the winning tile last
    std::vector<CalledMeld> melds;
    bool ron = false;     // false: tsumo
    bool riichi = false;  // also set by --double-riichi
    bool double_riichi = false;
    bool ippatsu = false;
    bool haitei = false;
    bool houtei = false;
    bool rinshan = false;
    bool chankan = false;
    bool first_draw = false;
    TileValue seat_wind = TileValue::east;  // east is the dealer
    TileValue round_wind = TileValue::east;
    TileList dora_indicators;  // indicators as shown on the wall, not the dora they point to
    TileList ura_indicators;
    int32_t honba = 0;
    int32_t deposits = 0;                    // riichi sticks on the table, 1000 points each
    RulePreset rules = RulePreset::classic;  // red fives ("b0") only under standard

    const MahjongTileData& winningTile() const { return concealed.back(); }
    bool isDealer() const { return seat_wind == TileValue::east; }
    bool hasOpenMeld() const;
};

enum class CliAction : int32_t { score = 0, help, version, batch };

struct CliCommand {
    CliAction action = CliAction::score;
    ScoreRequest request;
    bool json = false;
    bool verbose = false;    // the rules' debug sentences on the error stream
    std::string batch_path;  // "-" for standard input
};

/// Where the arguments came from: a batch line may not ask for help, the
/// version or another batch.
enum class ArgSource : int32_t { command_line = 0, batch_line };

struct ArgError {
    std::string message;  // names the bad token
    explicit operator bool() const { return !message.empty(); }
};

/// Reads and checks the arguments (program name not included).
ArgError parseScoreArgs(const std::vector<std::string>& args, ArgSource source, CliCommand& out);

/// The --help text.
const char* scoreUsage();

/// A token as it may appear in a message: in double quotes, cut short after
/// `max_shown` bytes, with control and non-ASCII bytes written as \xNN.
std::string quoteToken(std::string_view token, size_t max_shown = 24);

inline constexpr int32_t kMaxHonba = 999;
inline constexpr int32_t kMaxDeposits = 999;
inline constexpr size_t kMaxIndicators = 5;  // the first indicator and one per quad

}  // namespace riichi::score

#pragma once
// A match record in the tenhou.net/6 log format: the model, its writer and its
// reader.
//
// The format in brief (what the reader accepts and the writer writes):
//   {"title":[..], "name":[4 names], "rule":{"disp":..,"aka":0,..},
//    "log":[ round, round, .. ], "shuffle":[ entry or null, .. ]}
// and each round is the array
//   [[kyoku, honba, deposits], [4 starting scores], [dora indicators], [ura indicators],
//    hand0, draws0, discards0, hand1, draws1, discards1, .., discards3, result]
// Seats are those of the match: seat 0 deals the first round (our seat 0, the human).
// kyoku 0 .. 3 is east 1 .. 4, 4 .. 7 south 1 .. 4; its dealer is kyoku % 4.
// Tiles: 11 .. 19 man, 21 .. 29 pin, 31 .. 39 sou, 41 .. 47 east, south, west, north,
// white, green, red; 51 .. 53 the red five of man, pin, sou.
// A draw entry is a tile or the seat's claim of a discard: "c" chi, "p" pon, "m" open
// kan; the marker stands before the claimed tile, and its place tells whom it was
// claimed from (first: the seat before, the left; middle: across; last: the seat
// after, the right). Chi is always "c" first, then the claimed tile.
// A discard entry is a tile, 60 for the tile just drawn (tsumogiri), "r" before either
// for the riichi discard, 0 for the turn an open kan took, or a kan from the hand:
// "a" closed kan (marker before the last tile), "k" added kan (the pon's string with
// "k" and the added tile where the "p" stood).
// The result: ["和了", deltas, [winner, from, pao, "points text", "yaku(n飜)", ..]]
// (tsumo: from == winner; deltas include honba and deposits, not the riichi sticks
// paid during the round), or a draw ["流局", deltas] / ["流し満貫", deltas] / an
// abortive draw by its name.
// "shuffle" is ours (other readers skip it): per round of "log", the wall the table
// committed to before the deal, {"wall":[136 codes],"salt":"32 hex","sha256":"64 hex"}
// (see table/wall_shuffle.hpp for the order and what is hashed), or null.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "table/wall_shuffle.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::records {

// ---- tiles -------------------------------------------------------------------------
/// The log's code of a tile (0 for the null tile).
int32_t tileCode(const MahjongTileData& t);
/// The tile of a code (51 .. 53 give the plain five); the null tile for a code that is none.
MahjongTileData tileFromCode(int32_t code);
/// A code for one of the 136 tiles (red fives included).
bool isTileCode(int32_t code);
/// The kind 0 .. 33 of a code (a red five is a five), -1 for none.
int32_t kindOfCode(int32_t code);

inline constexpr int32_t kTsumogiri = 60;

// ---- model -------------------------------------------------------------------------
/// A meld written into a draw or discard list.
struct CallEntry {
    enum class Kind : int32_t { chi = 0, pon, open_kan, closed_kan, added_kan };
    Kind kind = Kind::chi;
    int32_t called = 0;        // the claimed tile, or the added tile of an added kan
    std::vector<int32_t> own;  // the seat's own tiles, in written order (added kan: the pon's)
    // Whom it was claimed from, relative to the seat: 1 the seat before (left), 2 across,
    // 3 the seat after (right); 0 for a closed kan.
    int32_t from = 0;
};

struct DrawEntry {
    int32_t tile = 0;  // a tile code; 0 when this entry is a claim
    std::optional<CallEntry> call;
};

struct DiscardEntry {
    int32_t tile = 0;              // a tile code, or 0 (the open kan's turn) or a kan
    bool tsumogiri = false;        // written 60: the tile is the one just drawn
    bool riichi = false;           // the riichi discard
    std::optional<CallEntry> kan;  // a closed or added kan from the hand
};

struct SeatLog {
    std::vector<int32_t> hand;  // the 13 dealt tiles
    std::vector<DrawEntry> draws;
    std::vector<DiscardEntry> discards;
};

struct WinResult {
    int32_t winner = 0;
    int32_t from = 0;  // the seat that dealt in; the winner itself for tsumo
    int32_t pao = 0;   // the seat liable for the hand (the winner when none)
    std::array<int32_t, 4> deltas{};
    std::string points_text;  // "30符2飜2000点", "満貫8000点", "30符1飜300-500点", ..
    std::vector<std::string> yaku;  // "立直(1飜)", "ドラ(2飜)", "国士無双(役満)", ..
};

struct RoundResult {
    enum class Kind : int32_t { win = 0, draw };
    Kind kind = Kind::draw;
    // The result's name: "和了" for a win; "流局" an exhaustive draw ("全員不聴" when no
    // seat, "全員聴牌" when every seat was tenpai), "流し満貫", or an abortive draw
    // ("九種九牌", "四風連打", "四家立直", "四槓散了", "三家和了"), written without deltas.
    std::string name = "流局";
    std::vector<WinResult> wins;      // one per winner (a win)
    std::array<int32_t, 4> deltas{};  // a draw's payments (the sum of the wins' for a win)
};

struct RoundLog {
    int32_t kyoku = 0;  // 0 .. 3 east 1 .. 4, 4 .. 7 south 1 .. 4
    int32_t honba = 0;
    int32_t deposits = 0;             // riichi sticks on the table at the start
    std::array<int32_t, 4> scores{};  // at the start, before any riichi of this round
    std::vector<int32_t> dora;        // indicators in reveal order
    std::vector<int32_t> ura;
    std::array<SeatLog, 4> seats;
    RoundResult result;
    // The wall the table committed to before the deal (its order, salt and hash), when the
    // record holds one: written beside "log" as "shuffle", one entry per round.
    std::optional<WallShuffle> shuffle;

    int32_t dealer() const { return kyoku % 4; }
    /// "E1", "S3": the round's short name; with honba "E1-2".
    std::string name() const;
};

struct RuleBlock {
    // The format's short code: 東 east only or 南 east and south, 喰 open tanyao, 赤 red fives.
    std::string disp = "東喰";
    // The rules and length in our own words, written as "name" beside it.
    std::string name = "Classic, east only";
    bool aka = false;                // red fives in play
    std::string preset = "classic";  // the rule preset the match was played by
    // The computer seats' strength ("normal", "strong", "expert") when one setting played
    // all three; empty when the record does not say (older records, mixed tables).
    std::string opponents;
    int32_t winds = 1;  // match length: 1 east only, 2 east and south
    int32_t starting_points = 25000;
};

struct MatchRecord {
    std::vector<std::string> title;
    std::array<std::string, 4> names{"YOU", "MIRELO", "CORVAN", "TAVI"};
    RuleBlock rule;
    std::vector<RoundLog> rounds;
    // Final points after the last round (deposits left settled), when the writer knew them.
    std::optional<std::array<int32_t, 4>> final_scores;
    // Recording facts that are no part of the format: the seed of a self-played or
    // recorded match, the time the match ended (seconds since 1970, 0: unknown).
    uint64_t seed = 0;
    int64_t ended_at = 0;
};

// ---- reading and writing ---------------------------------------------------------
/// The record as tenhou.net/6 JSON text (one line per round).
std::string writeRecord(const MatchRecord& record);
/// Reads a record from JSON text; on failure answers false with the reason in `error`
/// ("round E2: seat 1's discard 7: \"x9\" is not a tile").
bool readRecord(std::string_view text, MatchRecord& out, std::string& error);
/// The largest record file read (a real record takes a few KB).
inline constexpr size_t kMaxRecordFileBytes = 1u << 20;
/// Reads a record file (at most kMaxRecordFileBytes, checked before it is read); the
/// reason names the file on failure.
bool loadRecord(const std::filesystem::path& path, MatchRecord& out, std::string& error);

/// A win's own value: what its hand is paid (the record's points text: "2000点", "300-500点"
/// from two non-dealers and the dealer, "1300点∀" from each), before the honba and the
/// riichi sticks the winner also collects. A text that names no payment gives the winner's
/// whole gain instead.
int64_t handValue(const WinResult& win);

/// One of the abortive draws' result names ("九種九牌", .., "三家和了").
bool isAbortiveDrawName(std::string_view name);

/// Text forms of the call entries, in the format's encoding ("p121212", "c131214", ..).
std::string callText(const CallEntry& c);
/// Reads a call string; false when it is none.
bool parseCall(std::string_view text, CallEntry& out);

}  // namespace riichi::records

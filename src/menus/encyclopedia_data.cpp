// The encyclopedia's fixed content. The han figures and the open or closed rules
// in the texts are those the rules engine scores (rules/yaku_table.hpp and
// rules/yaku.cpp); a test holds them to the engine's tables. A yaku row's category
// is the yaku table's. Example hands are in
// the tile-picture notation: "_" a called tile, "*" the winning tile.
#include "menus/encyclopedia.hpp"

#include "rules/yaku_table.hpp"

namespace riichi {
namespace {

using C = EncyCategory;
using Y = YakuType;

// A yaku row's category, as the yaku table gives it.
constexpr C of(YakuType y) {
    return yakuRow(y).category;
}

constexpr std::string_view kLegend =
    "Colour code: <color=white>luck</color>, <color=blue>sequence</color>, <color=green>triples "
    "or quads</color>, <color=yellow>terminals or honours</color>, <color=red>suits</color>, "
    "<color=magenta>last round</color>, <color=black>other</color>. ";

EncyclopediaText makeText() {
    EncyclopediaText t;
    struct Row {
        std::string_view name;
        std::string_view description;
        C category;
        std::string_view verbose;
    };
    const std::array<Row, kEncyRowCount> rows = {{
        {"Tap the titles for detailed descriptions!", "", C::other, kLegend},
        {"chiitoitsu", "seven pairs", of(Y::chiitoitsu),
         "Closed Only, 2 han. Seven different pairs instead of four melds and a pair; two "
         "identical pairs do not count as two. Always scored at 25 fu. It goes with yaku such "
         "as tanyao, honitsu or honroutou when the pairs allow.\n "
         "$b1 b1 b2 b2 b4 b4 m6 m6 dr dr ww ww c1 *c1"
         "$ww ww we we ws ws wn wn b2 b2 b6 b6 m2 *m2"},
        {"kuitan", "all simples", of(Y::kuitan),
         "Open Only, 1 han. All simples in a hand with called melds: every tile is a 2 to 8 of a "
         "suit, with no terminals (ones and nines) and no honours, the pair included. The "
         "closed hand of all simples is tanyao.\n "
         "$b2 _b3 b4 m6 _m7 m8 _m4 m4 m4 c4 c5 c6 c2 *c2"},
        {"tanyao", "all simples", of(Y::tanyao),
         "Closed Only, 1 han. All simples in a closed hand: every tile is a 2 to 8 of a suit, "
         "with no terminals and no honours. Seven pairs of simples count too. Once you call a "
         "tile the same hand is kuitan.\n "
         "$b4 b5 b6 b4 b5 b6 m3 m4 m5 m3 m4 m5 m6 *m6"},
        {"riichi", "declared hand", of(Y::riichi),
         "Closed Only, 1 han. When your closed hand needs one tile to win, you may declare "
         "riichi with your discard and put a 1000-point stick on the table. From then on you "
         "cannot change your hand: you discard every tile you draw unless it wins. A riichi win "
         "also counts the ura dora.\n "
         "$b1 b2 b3 m5 m6 m7 b3 b4 b5 m9 m9 m9 ww *ww"},
        {"double riichi", "declared hand on deal", of(Y::doubleriichi),
         "Closed Only, 2 han. Riichi declared with your very first discard, before anyone has "
         "called a tile. It takes the place of riichi, and the ura dora count just the same."},
        {"ippatsu", "declared hand finished in one round", of(Y::ippatsu),
         "Closed Only, 1 han. A win within one go-around after your riichi: before your next "
         "discard, and before any player calls a tile. It only comes with riichi or double "
         "riichi."},
        {"mentsumo", "self draw", of(Y::mentsumo),
         "Closed Only, 1 han. Winning on a tile you drew yourself (tsumo) with a closed hand. "
         "A complete closed hand earns it even with no other yaku."},
        {"iipeikou", "two identical straights", of(Y::iipeikou),
         "Closed Only, 1 han. Two identical straights (sequences) of the same suit, such as 2-3-4 "
         "of bamboo twice. Two such pairs of straights in one hand make ryanpeikou instead.\n "
         "$b2 b3 b4 b2 b3 b4 m1 m2 m3 m5 m6 m7 ww *ww"},
        {"ittsu", "1 through 9 of a suit", of(Y::ittsu),
         "Open (1 han)/Closed (2 han). The pure straight: 1-2-3, 4-5-6 and 7-8-9 of one suit in "
         "the same hand. Any of the three may be called.\n "
         "$m1 _m2 m3 m4 m5 m6 m7 m8 _m9 b1 _b1 b1 b2 *b2"},
        {"yakuhai", "dragon, table or seat wind triple", of(Y::yakuhai),
         "Open or Closed, 1 han per triple. A triple or quad of a dragon, of the round's wind or "
         "of your seat wind. A wind that is both the round's wind and your own counts twice. A "
         "pair of them adds fu but no han.\n "
         "$b1 b2 b3 m4 m5 m6 dg _dg dg dw dw c4 c4 *c4"},
        {"sanshoku doujun", "same value straights in each suit", of(Y::sanshokudoujun),
         "Open (1 han)/Closed (2 han). The same straight in all three suits, such as 3-4-5 of "
         "bamboo, of characters and of circles.\n "
         "$b3 b4 b5 m3 m4 m5 c3 c4 _c5 c8 _c8 c8 dr *dr"},
        {"sanshoku doukou", "same value triples in each suit", of(Y::sanshokudoukou),
         "Open or Closed, 2 han. Triples (or quads) of the same number in all three suits, such "
         "as three 6s each of bamboo, characters and circles.\n "
         "$b6 b6 b6 m6 _m6 m6 m3 m4 _m5 dw dw c6 c6 *c6"},
        {"toitoi", "all triples", of(Y::toitoi),
         "Open or Closed, 2 han. Four triples or quads and a pair, with no straights. The "
         "triples may be called.\n "
         "$b4 b4 _b4 m5 m5 m5 dw dw dw wn wn _wn dg *dg"
         "$_b1 b1 b1 b1 m3 m3 m3 _b5 b5 b5 b5 c4 c4 c4 c5 *c5"},
        {"sanankou", "three concealed triplets", of(Y::sanankou),
         "Open or Closed, 2 han. Three concealed triples, made from tiles you drew yourself. A "
         "closed quad counts as one; a called triple does not, nor does a triple completed by "
         "another player's discard. The rest of the hand may be called.\n "
         "$b3 b3 b3 b5 b5 b5 m6 m6 m6 _c2 c3 c4 c1 *c1"},
        {"sankantsu", "three quads", of(Y::sankantsu),
         "Open or Closed, 2 han. Three quads in one hand, whether called or closed.\n "
         "$m2 m2 m2 m2 we we we we b4 b4 b4 b4 _c2 c3 c4 dr *dr"},
        {"chanta", "terminal or honor in each meld (including pair)", of(Y::chanta),
         "Open (1 han)/Closed (2 han). Every meld and the pair holds a terminal (a 1 or a 9) or "
         "is made of honours. A hand with a terminal in every meld and no honours is junchan "
         "instead, and one of terminals and honours alone is honroutou.\n "
         "$_b1 b2 b3 m1 m2 m3 m7 m8 m9 dw dw c1 c1 *c1"},
        {"junchan", "terminal in each meld (including pair)", of(Y::junchan),
         "Open (2 han)/Closed (3 han). Every meld and the pair holds a terminal (a 1 or a 9), and "
         "there are no honours. It takes the place of chanta.\n "
         "$_m1 m2 m3 _m9 m9 m9 c1 c2 c3 b1 b1 b7 b8 *b9"},
        {"honroutou", "all honors or terminals", of(Y::honroutou),
         "Open or Closed, 2 han. Every tile is a terminal or an honour: ones, nines, winds and "
         "dragons only, as triples and a pair or as seven pairs. It takes the place of chanta, "
         "and a hand of triples is toitoi as well.\n "
         "$b1 b1 b1 m9 _m9 m9 we _we we dw dw dw wn *wn"},
        {"ryanpeikou", "two iipeikou", of(Y::ryanpeikou),
         "Closed Only, 3 han. Two iipeikou in one hand: two pairs of identical straights and a "
         "pair. It takes the place of iipeikou, and the hand is not scored as seven pairs, "
         "however its tiles are sorted.\n "
         "$b3 b4 b5 b3 b4 b5 m6 m7 m8 m6 m7 m8 we *we"
         "$b3 b3 m6 m6 b4 b4 m7 m7 b5 b5 m8 m8 we *we"},
        {"shousangen", "little three dragons", of(Y::shousangen),
         "Open or Closed, 4 han. Triples (or quads) of two dragons and a pair of the third. The "
         "4 han include the yakuhai of the two dragon triples.\n "
         "$b1 b2 b3 m5 m6 m7 dr _dr dr dg dg dw dw *dw"},
        {"honitsu", "half-flush, hand of one suit with honors", of(Y::honitsu),
         "Open (2 han)/Closed (3 han). Half flush: tiles of one suit only, together with honours. "
         "Seven pairs of one suit and honours count too.\n "
         "$b1 b2 b3 b5 b6 b7 _we we we dg dg wn wn *wn"
         "$m2 m2 we we wn wn ws ws dg dg dr dr dw *dw"},
        {"chinitsu", "flush, hand of one suit", of(Y::chinitsu),
         "Open (5 han)/Closed (6 han). Full flush: every tile is of one suit, with no honours at "
         "all.\n "
         "$b1 b2 b3 b3 b4 b5 b6 b6 b6 b2 b2 b7 b8 *b9"},
        {"rinshan", "tsumo from dead-wall draw", of(Y::rinshan),
         "Open or Closed, 1 han. Winning on the replacement tile you draw from the dead wall "
         "after declaring a quad."},
        {"haitei", "tsumo on the last live tile", of(Y::haitei),
         "Open or Closed, 1 han. Winning by self-draw on the very last tile of the live wall."},
        {"houtei", "ron on the last discard", of(Y::houtei),
         "Open or Closed, 1 han. Winning by ron on the discard made after the last tile of the "
         "live wall was drawn."},
        {"chankan", "stealing a quad", of(Y::chankan),
         "Open or Closed, 1 han. Winning by ron on the tile another player adds to a called "
         "triple to make it a quad."},
        {"pinfu", "no-points hand", of(Y::pinfu),
         "Closed Only, 1 han. Four straights and a pair that is not a dragon, the round's wind or "
         "your seat wind, won on a two-sided wait (holding 4-5 and waiting on 3 or 6, say)."},
        {"nagashi mangan", "all terminal or honor discards", of(Y::nagashimangan),
         "Closed Only, 5 han. When the wall runs out and the round ends in a draw, a player whose "
         "discards are all terminals and honours, none of them called by another player, and "
         "who has called no tiles, is paid as for a mangan."},
        {"dora", "dora tile in hand", of(Y::dora),
         "Open or Closed, 1 han per dora. Each tile in your hand that matches a dora (the tile "
         "after a dora indicator) adds 1 han. Dora alone do not let a hand win: it needs a "
         "yaku first."},
        {"ura dora", "under dora tile in hand", of(Y::uradora),
         "Closed Only, 1 han per ura dora. When a riichi or double riichi hand wins, the tiles "
         "under the dora indicators are turned over too, and each tile of the hand matching "
         "one of these adds 1 han."},
        {"aka dora", "red five in hand", of(Y::aka_dora),
         "Open or Closed, 1 han per aka dora. Standard rules only: one five of each suit is "
         "red, and each red five in your hand or your melds adds 1 han, as a dora does. It is "
         "a five for every other rule, and alone it does not let a hand win.\n "
         "The Standard rules differ from the Classic ones in more than the red fives: the "
         "round ends in an abortive draw on nine different terminals and honours at a first "
         "draw, four of one wind thrown in the first go-round, four riichi, or four kans by "
         "more than one player (the dealer deals again with one more honba); each kan's "
         "replacement tile makes the live wall one tile shorter; after a chi or pon you may "
         "not discard the called tile, nor the tile at the other end of the chi's run; a "
         "riichi whose tile is ronned is not made, and its 1000 points go back; every call, a "
         "closed kan too, ends every ippatsu; a pair of your seat wind that is also the round "
         "wind is worth 4 fu; and the match ends at once when a player's points fall below "
         "zero.\n "
         "$b2 b3 b4 c0 c6 c7 m3 m4 m5 b6 b7 b8 m6 *m6"},
        {"", "", C::other, ""},
        {"kokushi", "thirteen orphans", C::yakuman,
         "Yakuman. Thirteen orphans: one of each terminal and honour (the 1 and 9 of every "
         "suit, the four winds and the three dragons) and a second copy of any of them. A "
         "closed hand only. Waiting on all thirteen still counts once.\n "
         "$b1 b9 c1 c9 m1 m9 we ws ww wn dg dw dr *dr"
         "$b1 b1 b9 c1 c9 m1 m9 we ws ww wn dg dw *dr"},
        {"daisangen", "big three dragons", C::yakuman,
         "Yakuman. Big three dragons: triples or quads of all three dragons.\n "
         "$c1 c2 c3 dg dg dg dw dw dw dr dr dr we *we"},
        {"suuankou", "four closed triplets", C::yakuman,
         "Yakuman. Four concealed triples (closed quads count) and a pair. A triple completed by "
         "another player's discard is not concealed, so on a ron the discard must complete the "
         "pair. A single wait counts once too.\n "
         "$c1 c1 c1 we we we m3 m3 m3 m5 m5 m5 c2 *c2"},
        {"shoushuushii", "little four winds", C::yakuman,
         "Yakuman. Little four winds: triples (or quads) of three winds and a pair of the "
         "fourth.\n "
         "$m1 m2 m3 we we we ws ws ws wn wn ww ww *ww"},
        {"daisuushii", "big four winds", C::yakuman,
         "Double yakuman. Big four winds: triples or quads of all four winds, and any pair. It "
         "is paid twice over, as two yakuman.\n "
         "$c1 c1 we we we ws ws ws ww ww ww wn wn *wn"},
        {"tsuuiisou", "all honours", C::yakuman,
         "Yakuman. All honours: every tile is a wind or a dragon, as triples and a pair or as "
         "seven pairs.\n "
         "$dg dg dg dw dw dw we we we wn wn ws ws *ws"},
        {"ryuuiisou", "all green tiles", C::yakuman,
         "Yakuman. All green: the hand holds only the bamboo 2, 3, 4, 6 and 8 and the green "
         "dragon.\n "
         "$b2 b3 b4 b2 b3 b4 b6 b6 b6 dg dg dg b8 *b8"},
        {"chinroutou", "all terminals", C::yakuman,
         "Yakuman. All terminals: only ones and nines, no honours.\n "
         "$b1 b1 b1 b9 b9 b9 m1 m1 m1 c1 c1 c1 c9 *c9"},
        {"chuurenpoutou", "nine gates", C::yakuman,
         "Yakuman. Nine gates: a closed hand of one suit holding 1-1-1-2-3-4-5-6-7-8-9-9-9 and "
         "one more tile of that suit. Waiting on all nine still counts once.\n "
         "$c1 c1 c1 c2 c3 c4 c5 c6 c7 c8 c9 c9 c9 *c2"
         "$c1 c1 c1 c2 c2 c3 c4 c5 c6 c7 c8 c9 c9 *c9"},
        {"suukantsu", "four quads", C::yakuman,
         "Yakuman. Four quads, called or closed, and a pair.\n "
         "$b5 b5 b5 b5 m6 m6 m6 m6 dw dw dw dw dg dg dg dg we *we"},
        {"tenhou", "heavenly hand", C::yakuman,
         "Yakuman. Heavenly hand: the dealer's dealt hand is complete with the first draw, "
         "winning by self-draw before any discard."},
        {"chiihou", "earthly hand", C::yakuman,
         "Yakuman. Earthly hand: a player other than the dealer wins by self-draw on their "
         "first draw, before any tile has been called."},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        t.yaku_names[i] = rows[i].name;
        t.yaku_descriptions[i] = rows[i].description;
        t.yaku_categories[i] = rows[i].category;
        t.yaku_verbose_descriptions[i] = rows[i].verbose;
    }
    for (size_t i = 0; i < kYakumanTable.size(); ++i) t.yakuman_names[i] = kYakumanTable[i].code;
    t.yakuman_descriptions = {"thirteen orphans",  "big three dragons", "four closed triplets",
                              "little four winds", "big four winds",    "all honours",
                              "all green tiles",   "all terminals",     "nine gates",
                              "four quads",        "heavenly hand",     "earthly hand"};
    return t;
}

}  // namespace

const EncyclopediaText& encyclopediaText() {
    static const EncyclopediaText text = makeText();
    return text;
}

}  // namespace riichi

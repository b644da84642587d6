// The step texts of the four lessons. Each step's text begins as the lesson scripts
// expect (lesson 0's step handler recognises its steps by their text), teaches one
// point and ends with what the learner is to do next.
#include "tutorial/lesson_texts.hpp"

namespace riichi {

namespace {
// The headings' hues (green, red, blue and the calls' purple), light enough to read on
// the popup's dark card.
constexpr const char* kGreen = "#66dd77ff";
// Two hex digits per channel, in the order red, green, blue and opacity: ff7a6bff is red 255,
// green 122, blue 107, and the closing ff is fully opaque. gameplay() writes the same digits out
// again, so a new shade has to be set in both places or lessons 0 and 1 show different reds.
constexpr const char* kRed = "#ff7a6bff";
// Colours the Chi, Yaku and Furiten headings through heading(), while winning() repeats the digits
// by itself. Changing the constant alone leaves lesson 0 on the former shade.
constexpr const char* kBlue = "#7fb2ffff";
// Used by the Ron heading alone, so it can change without a second literal to keep in step.
constexpr const char* kPurple = "#a98bffff";

// Lesson 0's headings: the word, a space, the closing tag and a line break.
std::string basics(const std::string& s) {
    // The digits equal kGreen, so change the two together. The heading goes in front and s follows
    // unaltered, which lets a caller still append "$" and a hand string to the result, and lets
    // the step handler still find its phrase inside the text.
    return "<color=#66dd77ff>The Basics </color>\n" + s;
}
// Heads a single step of lesson 0, the one on turn order; the steps before and after it use
// basics().
std::string gameplay(const std::string& s) {
    // The digits equal kRed and have to follow it when the shade changes.
    return "<color=#ff7a6bff>Gameplay </color>\n" + s;
}
// Heads steps 11 to 21 of lesson 0, from the shape of a winning hand to the closing text.
std::string winning(const std::string& s) {
    // The digits equal kBlue and have to follow it when the shade changes.
    return "<color=#7fb2ffff>Winning Conditions </color>\n" + s;
}
// Later lessons: the word, the closing tag and a line break.
std::string heading(const char* colour, const char* word, const std::string& s) {
    // The chain begins with a std::string because two character pointers cannot be added; from
    // there on every + appends to a string. With kBlue, "Chi" and a sentence, the result is the
    // blue opening tag, Chi, the closing tag, a line break and the sentence. Both pointers must be
    // non-null, and s goes in as it is, with its own tags.
    return std::string("<color=") + colour + ">" + word + "</color>\n" + s;
}
}  // namespace

// Builds the 22 texts of lesson 0, where the place in the list, 0 to 21, is the step number. The
// step handler searches the text for phrases such as "Unlucky again." or "Here it is!", and a text
// with none of them gets no table action. Rewording such a phrase still compiles but leaves its
// step doing nothing, so change the handler's key together with the text. Keep a key out of the
// other steps too, since the first match wins.
std::vector<std::string> lessonOneTexts() {
    // Steps 6, 7 and 8 share this wording and differ in the hand appended to it: bamboo, then man,
    // then circle, 1 to 9. That is why it speaks of one suit without naming it. Adjacent literals
    // join with nothing between them, so a piece that runs on into the next has to end in its own
    // space.
    const std::string suits =
        "The suits are <b>bamboo</b>, <b>man</b>, and <b>circle</b>, each numbered from 1 to 9. "
        "Your hand now shows one suit from 1 to 9. Hit next to see the next suit.";
    // Used twice, for step 9 with the three dragons and for step 10 with the four winds. It names
    // both groups, so it holds whichever hand is showing. The hand strings follow the order of the
    // sentence: dw dg dr for white, green and red, then we ws ww wn for east, south, west and
    // north.
    const std::string honours =
        "The honours divided into <b>dragons</b> and <b>winds</b>. There are three dragons "
        "(white, green and red) and four winds (east, south, west and north). Honours have no "
        "numbers. Hit next.";
    // A text without a hand string speaks of the tiles already on show: step 13 points at the
    // circle 1s and white dragons that step 12 laid out, and the steps after 15 play on from its
    // 13 tiles. Those are b1 b2, three c1, m4 to m9 and two dw. With b3 they split into b1 b2 b3,
    // c1 c1 c1, m4 m5 m6, m7 m8 m9 and the pair dw dw, 14 tiles in all. "$" marks where the hand
    // begins, so keep it out of the prose.
    return {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text over several lines
        "Welcome to the first tutorial. Here you will learn how a game of Mahjong is played: "
        "the table, the tiles, how to build a winning hand, and how to win. Hit next to go to "
        "the table.",
        basics("Every Mahjong game starts with an empty table. The tiles are shuffled face "
               "down and built into four walls, one in front of each player. Hit next to build "
               "the walls."),
        basics("Players are dealt their hands from a random spot in the wall: each player "
               "gets 13 tiles, and whoever completes a hand first wins the round. "
               "Hit next and you'll be dealt your hand."),
        basics("It's <i>possible</i> for your starting hand to be a winning hand, but it "
               "almost never happens. This one is not a winning hand. Hit next."),
        gameplay("Gameplay proceeds counter-clockwise around the table. On your turn you "
                 "<b>draw</b> a tile from the wall, then <b>discard</b> one tile. Turns go "
                 "round until someone wins or the wall runs out. Hit next."),
        basics("There are <b>34</b> unique tiles in Mahjong, with <b>4</b> copies of each: "
               "<b>136</b> tiles in all. They come in three <b>suits</b> and the "
               "<b>honours</b>. Hit next."),
        basics(suits) + "$b1 b2 b3 b4 b5 b6 b7 b8 b9",
        basics(suits) + "$m1 m2 m3 m4 m5 m6 m7 m8 m9",
        basics(suits) + "$c1 c2 c3 c4 c5 c6 c7 c8 c9",
        basics(honours) + "$dw dg dr",
        basics(honours) + "$we ws ww wn",
        winning("The simplest way to win is to build a hand that is <b>four melds and one "
                "pair</b>: 14 tiles. The hand below is one: three straights, a triple of east "
                "wind and a pair of south wind. Hit next.") +
            "$b1 b2 b3 m1 m2 m3 c1 c2 c3 we we we ws ws",
        winning("What is a meld? A <b>straight</b> is three tiles in sequence of one suit, "
                "like bamboo 2, 3, 4 or man 4, 5, 6. Hit next.") +
            "$b2 b3 b4 c1 c1 c1 m4 m5 m6 dw dw dw",
        winning("A <b>meld</b> is either a <b>straight</b> or a <b>triple</b>. A triple is "
                "three identical tiles, like the three circle 1s or the three white dragons "
                "here. Hit next."),
        winning("You can only make a <b>straight</b> with the suited tiles: honours have no "
                "numbers, so they only form <b>triples</b> (and pairs). Any tile can make a "
                "triple. Hit next."),
        winning("This hand is only one tile away from being a winning hand: a triple, two "
                "straights and a pair, and <b>bamboo 1 & 2</b> that need a <b>bamboo 3</b>. "
                "Let's draw a tile and see if it's <b>bamboo 3</b>.") +
            "$b1 b2 c1 c1 c1 m4 m5 m6 m7 m8 m9 dw dw",
        winning("The newly drawn tile always appears on the right hand side! This one is the "
                "<b>west wind</b>, not the bamboo 3 we need. Hit next."),
        winning("Not this one either. To discard, tap a tile in your hand. The west wind is "
                "going for you now; you then draw the <b>bamboo 7</b>, which does not help. "
                "Go ahead and try to discard the right-most tile."),
        winning("Unlucky again. We're still waiting on the <b>bamboo 3</b>. Toss the "
                "right-most tile again, the <b>circle 2</b>."),
        winning("Here it is! The <b>bamboo 3</b> completes the hand: four melds and a pair. "
                "Hit next."),
        winning("The <b>tsumo</b> button means: \"I won with a tile I drew myself\". Every "
                "opponent pays you. Tap <b>TSUMO</b> to win."),
        winning("Nice win. This is the end of the first tutorial. You've learnt the tiles, "
                "melds and pairs, drawing and discarding, and winning by tsumo. The next "
                "tutorial is about stealing tiles from the other players."),
    };
}

// Builds the 20 texts of lesson 1, steps 0 to 19. The step handler goes by number, apart from step
// 2, which it recognises by "In this hand you have" and the bold "bamboo 2 & 3" after it, tags and
// ampersand included. Inserting or removing a text shifts the later ones against the handler's
// cases, so renumber those in the same change, along with the count in the header.
std::vector<std::string> lessonTwoTexts() {
    // The four lambdas fix the colour and word of one call, so an entry below gives just its
    // sentence. They capture nothing and return a finished string, to which a hand can still be
    // appended, as the pon step does.
    const auto chi = [](const std::string& s) { return heading(kBlue, "Chi", s); };
    const auto pon = [](const std::string& s) { return heading(kGreen, "Pon", s); };
    // Heads steps 7 to 13, which take in the introduction to kans and the remark on scoring as
    // well as the three kinds.
    const auto kan = [](const std::string& s) { return heading(kRed, "Kan", s); };
    // Heads steps 14 to 18. The opening and closing texts of the lesson carry no heading.
    const auto ron = [](const std::string& s) { return heading(kPurple, "Ron", s); };
    // Shown for steps 10 and 11 alike. The press of Next on step 10 throws the learner's first
    // tile, and repeating the text keeps the instruction on screen while the circle 8 is awaited.
    // The tile named here has to match the c8 that the handler loads into seat 2's hand and asks
    // that seat to discard.
    const std::string discard_kan =
        "The second kan is the discard kan. If you hold a triple and an opponent discards "
        "the fourth tile, you can steal it to make a quad. You hold three <b>circle 8s</b>. "
        "Hit next and the computer will get rid of a <b>circle 8</b> for you.";
    // Shown for steps 12 and 13. On step 12 Next is enabled and leads on; on step 13 it is
    // disabled and tapping KAN is what remains to do, so the one text covers both the press and
    // the call.
    const std::string added_kan =
        "Last is the added <i>kan</i>. If you have called a <i>pon</i> and draw its fourth "
        "tile yourself, you can add it to the triple. Hit next and you'll draw a "
        "<b>circle 7</b> to add to your pon, then tap <b>KAN</b>.";
    // The pon step holds the one hand string of this lesson, and its length depends on the call
    // made before it. It lists 11 tiles, which with the 3 of the chi meld make 14, the size of a
    // hand about to discard. Next then throws the man 7, and the pair of c7 is ready for the pon.
    // The three m4 and the pair of c8 in the same string serve the kans that follow. Listing 13 or
    // 14 tiles here would not fit a hand with an open meld.
    return {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text over several lines
        "To make things more interesting, in Mahjong you can steal your opponent's discards. "
        "This is called <i>calling</i>. There are four calls: <i>chi</i>, <i>pon</i>, "
        "<i>kan</i> and <i>ron</i>. Hit next.",
        chi("<i>Chi</i> is stealing a tile to complete a <b>sequence</b>. You can only chi "
            "from the player on your left, the one who plays just before you. Hit next."),
        chi("In this hand you have <b>bamboo 2 & 3</b>: a <b>bamboo 1</b> or a <b>bamboo 4</b> "
            "discarded by the player on your left can be stolen to make a straight. "
            "Go ahead and hit next. Then tap <b>CHI</b> when it is offered."),
        chi("When you steal a tile, your hand becomes <b>open</b>: the called meld is laid on "
            "the table for everyone to see. A hand without calls is <b>closed</b>, and some "
            "ways to win need a closed hand. Hit next."),
        chi("When you call a tile, you take your turn immediately: you discard right away, "
            "and the players between you and the discarder lose their turn. Hit next."),
        chi("Of course you can always decline a <i>chi</i> with the <b>PASS</b> button and "
            "keep your hand closed. Hit next."),
        pon("<i>Pon</i> is stealing a tile to complete a triple. Unlike chi, you can pon a "
            "discard from any player. You hold a pair of <b>circle 7s</b>. Go ahead and hit "
            "next, then tap <b>PON</b> when the circle 7 comes.") +
            "$c4 c1 c7 c7 c8 c8 m4 m4 m4 m7 m9",
        kan("<i>Kan</i> is calling four of a kind, also known as a quad. There are several "
            "kinds of kan, and each one gives you an extra tile from the dead wall. Hit next."),
        kan("The first is a closed <i>kan</i>: when you hold all four of a tile yourself, you "
            "can declare it on your turn and the hand stays closed. You hold three "
            "<b>man 4s</b>. Go ahead and get rid of the <b>man 9</b>, and kan the man 4 you "
            "draw next with the <b>KAN</b> button."),
        kan("The quad is treated as a triple for all scoring purposes, but you draw a "
            "replacement tile so your hand keeps its size. Hit next."),
        kan(discard_kan),
        kan(discard_kan),
        kan(added_kan),
        kan(added_kan),
        ron("<i>Ron</i> is stealing a tile that finishes your hand. Any player's discard can "
            "be taken for ron, as long as your hand has a way to win. Hit next."),
        ron("You've collected four rather nice melds, so only a pair is missing. "
            "Go ahead and discard the <b>bam 9</b>."),
        ron("No luck yet. That draw does not pair your <b>circle 2</b>: discard the tile you "
            "just drew, on the right, and wait on the <b>circle 2</b>."),
        ron("Nice! An opponent discarded the tile you need. Go ahead and hit <i>ron</i> to "
            "steal that tile."),
        ron("<i>Ron</i> is different from <i>tsumo</i>: with tsumo everyone pays you, with ron "
            "the player who discarded the winning tile pays it all. Hit next."),
        "Now you know all the ways to steal tiles from other players: chi, pon, three kinds of "
        "kan, and ron. The next tutorial is about yaku, the conditions every winning hand "
        "needs.",
    };
}

// Builds the 26 texts of lesson 2, steps 0 to 25, matched to the handler's cases by number alone.
// None carries a hand string: the tiles come from the decks set up for the lesson's rounds. A tile
// named in a text therefore has to agree with the deck and with the handler's click filters and
// discard requests, for example the north wind of step 12 with the filter wn, and the man 7 of
// step 14 with m7.
std::vector<std::string> lessonThreeTexts() {
    // Heads steps 1 to 20, which run over the riichi, all-simples and yakuhai rounds.
    const auto yaku = [](const std::string& s) { return heading(kBlue, "Yaku", s); };
    // Heads steps 21 to 25, the round with the one-suit hand.
    const auto tenpai = [](const std::string& s) { return heading(kGreen, "Tenpai", s); };
    // Step 23's claim that any circle wins can be checked by adding a tile to 1 1 1 2 3 4 5 6 7 8
    // 9 9 9. A circle 5 gives 1 1 1, 2 3 4, 5 5, 6 7 8 and 9 9 9, four melds and a pair. Several
    // texts name the button that moves the lesson on in place of Next, such as SCORE in step 10
    // and NEXT ROUND in step 11, and the handler disables Next from step 10, so those names have
    // to stay in step with it.
    return {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text over several lines
        "In this tutorial we're going to learn what <i>yaku</i> are, and what it means to be "
        "<i>tenpai</i>. Your seat plays its first turns by itself. Hit next when it's your "
        "turn.",
        yaku("Yaku are essentially the win conditions of the game. A winning hand needs "
             "<b>at least one yaku</b> as well as four melds and a pair. Hit next."),
        yaku("First, we're going to cover the three most used <i>yaku</i>: <i>riichi</i>, "
             "<i>all-simples</i> and <i>yakuhai</i>. Hit next."),
        yaku("The most common <i>yaku</i> is <i>riichi</i>. You can call it when your hand is "
             "<b>closed</b> (no calls) and <b>one tile from winning</b>. Hit next and keep an "
             "eye on your next draw."),
        yaku("You can see that this hand has 3 complete melds and a pair. Replace the "
             "<b>circle 6</b> by the <b>circle 8</b> you drew and it is one tile from winning. "
             "Go ahead and hit the <i>riichi</i> button."),
        yaku("Riichi is optional, but if it's your only <i>yaku</i> you have to call it to win. "
             "Calling riichi costs a <b>1000</b>-point stake, which goes to whoever wins the "
             "round. Hit next."),
        yaku("Since you can only call <i>riichi</i> on your turn, you discard right after "
             "calling it. From then on the hand is locked: every tile you draw is discarded "
             "unless it wins. Hit next."),
        yaku("Here, if we discard the <b>circle 6</b> we are waiting on the <b>bamboo 1</b> or "
             "the <b>red dragon</b>. Discard the circle 6, and when the winning tile comes, "
             "hit <b>TSUMO</b>."),
        yaku("Nice win. This is the end of round screen. It lists your yaku: <i>mentsumo</i>, "
             "<i>riichi</i> and <i>ippatsu</i> (a win within one turn of calling riichi). "
             "Press and hold <b>HOLD TO HIDE</b> to hide the tutorial and look at it. "
             "Hit next."),
        yaku("<i>Mentsumo</i> is the same yaku that you won with in tutorial 1: winning by "
             "tsumo with a closed hand. Hit next."),
        yaku("<i>Riichi</i> you just learnt. Tap a yaku on the screen to read what it is, then "
             "press the <b>SCORE</b> button."),
        yaku("The score screen is where the points get distributed. A tsumo is split among "
             "the other three: when the dealer wins, as you did, each pays the same; when "
             "another player wins, the dealer pays double. Press the <b>NEXT ROUND</b> "
             "button."),
        yaku("<b>All-simples</b> is a <i>yaku</i> available to hands both open and closed: "
             "every tile is a simple, 2 to 8. Go ahead and discard the <b>north wind</b> and "
             "take the <i>pon</i>."),
        yaku("Previously we could win by <i>riichi</i> since our hand was <b>closed</b>. Now "
             "that we called, riichi is no longer possible. Hit next."),
        yaku("If you take a look at your hand, you'll notice there are definitely no 1s, no "
             "9s and no honours, so all-simples is our yaku even with the open pon. Go ahead "
             "and discard the <b>man 7</b> and watch what happens."),
        yaku("<b>All-simples</b> is more complex than <i>riichi</i>, since every tile of the "
             "hand must be a simple. Hit next and we'll go to the next round for "
             "<i>yakuhai</i>."),
        yaku("The third yaku we'll cover is <i>yakuhai</i>: a triple of <b>dragons</b>, of the "
             "<b>table wind</b> or of your <b>seat wind</b>. The winds are shown at the top "
             "left. Hit next."),
        yaku("Since you've got a triple of <b>east wind</b>, both the table wind and your seat "
             "wind, you already have yakuhai, twice. Try getting rid of the red dragon."),
        yaku("Perfect! That circle 1 finishes your hand. Tap <b>RON</b>."),
        yaku("Since <i>yakuhai</i> is open, you really only need a <b>pair</b> of value tiles: "
             "pon the third tile when someone throws it. Hit next."),
        yaku("There are many more <i>yaku</i>, and they often come in interesting combinations. "
             "Some need a closed hand, some do not, and some depend on your wait. See the "
             "yaku encyclopedia for all of them. Hit next."),
        tenpai("<i>Tenpai</i> is best described as being <b>one tile away from winning</b>. "
               "Hit next when your hand is shown."),
        tenpai("<i>Chinitsu</i>, also known as a <b>full-flush</b>, is a hand of one suit only. "
               "Once you get rid of the <b>green dragon</b> how many tiles will you be "
               "waiting on? Hit next to discard it."),
        tenpai("This <i>chinitsu</i> was actually a <b>nine-gates</b>: 1 1 1 2 3 4 5 6 7 8 9 9 9 "
               "of one suit. Any circle tile would have finished the hand. Hit next."),
        tenpai("While all winning hands are <i>tenpai</i>, not all <i>tenpai</i> hands "
               "actually win: a tenpai hand without a yaku cannot win. Hit next."),
        tenpai("Now you know about three <i><i>yaku</i></i>, riichi, all-simples and yakuhai, "
               "and what tenpai means. The next tutorial covers furiten and dora."),
    };
}

// Builds the 13 texts of lesson 3, steps 0 to 12, again matched by number and without hand
// strings. The furiten story rests on the discards scripted in the set-up: the learner's seat is
// asked to throw a circle 1 during its automatic turns, which is what makes step 1 true.
std::vector<std::string> lessonFourTexts() {
    // Heads steps 0 to 4, played on the first round of the lesson.
    const auto furiten = [](const std::string& s) { return heading(kBlue, "Furiten", s); };
    // Heads steps 5 to 11. The new round is started on step 5, so the heading changes together
    // with the table.
    const auto dora = [](const std::string& s) { return heading(kGreen, "Dora", s); };
    // The dora follows the indicator by one place and wraps within its group: indicator circle 1
    // gives circle 2, north gives east, and red gives white. Step 8 relies on the tiles the
    // handler uses, a north wind thrown for the learner and a circle 2 discarded by another seat
    // for the kan, and step 9 on the circle 5 that the click filter admits. Change a tile here and
    // the handler and deck have to change with it.
    return {
        furiten("If you find yourself in a situation where the tile you need to win is in "
                "your own discards, you are in <i>furiten</i>: you can only win by drawing it "
                "yourself. Your seat plays its first turns by itself; hit next when it's your "
                "turn."),
        furiten("Here, you've caught yourself in need of a <b>circle 1</b>, but you "
                "discarded one earlier. A circle 1 from an opponent cannot be taken. Go ahead "
                "and hit next."),
        furiten("You can see that the player across from you throws a <b>circle 1</b>, and "
                "you cannot ron it. Maybe you can draw the last circle 1. Your red dragon "
                "goes now; discard the <b>bamboo 2</b> you draw next and take <b>TSUMO</b> "
                "if the circle 1 comes."),
        furiten("Nicely done. Drawing the tile yourself is luck; changing your wait so that "
                "none of it is in your discards is the surer way out of furiten. Hit next."),
        furiten("You should be especially careful when declaring <i>riichi</i>: a riichi hand "
                "that lets a winning tile pass stays in furiten for the rest of the round. "
                "Go ahead and hit next."),
        dora("<i>Dora</i> are best described as bonus points: each dora tile in a winning hand "
             "adds one han. Hit next."),
        dora("Now what are the <i>dora</i> tiles? The dora is the tile one above the "
             "<b>indicator</b> turned over in the dead wall: the circle 1 indicator makes "
             "<b>circle 2</b> the dora. Hit next."),
        dora("<i>Dora</i> also applies to honour tiles: winds go east, south, west, north, "
             "east; dragons go white, green, red, white. A riichi winner also turns the tiles "
             "under the indicators for <i>ura-dora</i>. Hit next."),
        dora("The number of <i>dora</i> tiles increases each time someone calls a <i>kan</i>: "
             "a new indicator is turned. Discard the north wind, then call this <i>kan</i> "
             "and watch what happens to the dead wall."),
        dora("This can be good if you're planning to win soon, but the new dora count for "
             "everyone. Now go ahead and discard the <b>circle 5</b>."),
        dora("Well, what are the odds of that? Your hand is full of dora, and you have a yaku "
             "too. Tap <b>TSUMO</b>. Remember that dora are not a yaku: without a yaku they "
             "are worth nothing."),
        dora("Nothing quite like scoring 24,000 points for no good reason. Hit next."),
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text over several lines
        "This concludes the last tutorial. The yaku encyclopedia in EXTRAS lists every yaku "
        "with example hands, and many rule books and strategy guides are there for further "
        "reading. Thanks for playing!",
    };
}

}  // namespace riichi

// The English table. The game's name is written without its accents, as English players
// write it; a 2 keeps its table name, the pig.
#include "shell/texts_table.h"

namespace {

constexpr TextEntry kEnglish[] = {
    {TextKey::Ok, "OK"},
    {TextKey::Yes, "Yes"},
    {TextKey::No, "No"},

    {TextKey::NoticeTitle, "Notice"},
    {TextKey::BackToHomeQuestion, "Do you want to go back to the home screen?"},
    {TextKey::CongratulationsTitle, "Congratulations"},
    {TextKey::NotEnoughCoinTitle, "Not enough coins"},
    {TextKey::VideoRewardRateQuestion, "You got 3M coins. Would you like to rate the game?"},
    {TextKey::NotEnoughCoinQuestion,
     "You don't have enough coins to play. Watch a video for more coins?"},
    {TextKey::AlreadyRunningText,
     "Tien Len is already running in another window. Carry on playing there; this window "
     "will close."},
    {TextKey::AlreadyOpenInTabText,
     "Tien Len is already open in another tab of this browser. Carry on playing there."},
    {TextKey::StorageRefusedText,
     "This browser does not let the page keep data: the coin, the settings and the match will "
     "be gone when the page is closed."},
    {TextKey::Close, "Close"},

    {TextKey::StartTitle, "Tien Len"},
    {TextKey::StartSubtitle, "Southern style"},
    {TextKey::StartResume, "Resume"},
    {TextKey::StartNewGame, "New game"},
    {TextKey::StartNewGameFee, "Entry fee: {}"},
    {TextKey::StartReward, "Get coins"},
    {TextKey::StartRewardHint, "Watch a video: +{}"},
    {TextKey::StartSetting, "Settings"},
    {TextKey::StartRate, "Rate"},
    {TextKey::StartQuit, "Quit"},
    {TextKey::StartMoreGames, "Discover more"},
    {TextKey::StartOtherAppOne, "Card games"},
    {TextKey::StartOtherAppTwo, "Other games"},
    {TextKey::StartPublisher, "Publisher"},
    {TextKey::FreeVideoCaption, "Video +{}"},

    {TextKey::DailyTitle, "Daily reward"},
    {TextKey::DailyStreak, "Day {} in a row"},
    {TextKey::DailyStripDay, "Day {}"},
    {TextKey::DailyStripLaterDays, "Day {}+"},
    {TextKey::DailyHint, "Play every day to collect more coins"},
    {TextKey::DailyClaim, "Claim"},
    {TextKey::DailyLater, "Later"},
    {TextKey::DailyClaimed, "You got {} coins. See you tomorrow!"},

    {TextKey::SettingTitle, "Settings"},
    {TextKey::SettingSound, "Sound"},
    {TextKey::SettingMusic, "Music"},
    {TextKey::SettingLanguage, "Language"},
    {TextKey::SettingBackground, "Table background"},
    {TextKey::FeltClassic, "Green felt"},
    {TextKey::FeltBlue, "Ocean blue"},
    {TextKey::FeltWine, "Wine red"},
    {TextKey::FeltWood, "Dark wood"},
    {TextKey::SettingDone, "Done"},
    {TextKey::SettingTabGeneral, "General"},
    {TextKey::SettingTabTable, "Table"},
    {TextKey::SettingDifficulty, "Difficulty"},
    {TextKey::DifficultyNormal, "Normal"},
    {TextKey::DifficultyHard, "Hard"},
    {TextKey::SettingHandOrder, "Hand order"},
    {TextKey::HandOrderByRank, "By rank"},
    {TextKey::HandOrderByCombination, "By combo"},
    {TextKey::SettingSpeed, "Speed"},
    {TextKey::SpeedNormal, "Normal"},
    {TextKey::SpeedFast, "Fast"},
    {TextKey::SettingFourColourDeck, "Four-colour deck"},
    {TextKey::SettingFromNextMatch, "A new difficulty applies from the next match."},

    {TextKey::HelpTitle, "How to play"},
    {TextKey::HelpPage, "{} / {}"},
    {TextKey::HelpPrevious, "Back"},
    {TextKey::HelpNext, "Next"},
    {TextKey::HelpCardsTitle, "Cards and their order"},
    {TextKey::HelpCardsText,
     "Four players, 13 cards each. The first to play all their cards wins the match.\n"
     "The cards from lowest to highest:\n"
     "3 · 4 · 5 · 6 · 7 · 8 · 9 · 10 · J · Q · K · A · 2\n"
     "Equal ranks go by suit: ♠ spades < ♣ clubs < ♦ diamonds < ♥ hearts.\n"
     "The lowest card is the 3♠, the highest the 2♥. The 2s are called pigs."},
    {TextKey::HelpCombinationsTitle, "Combinations"},
    {TextKey::HelpCombinationsText,
     "Single: any one card.\n"
     "Pair: two cards of a rank.   Triple: three cards of a rank.\n"
     "Four of a kind: all four cards of a rank.\n"
     "Straight: three or more cards in a row, no 2 (3-4-5 … Q-K-A).\n"
     "Pairs in a row: three or more pairs in a row, no 2 (5-5-6-6-7-7).\n"
     "Four of a kinds and pairs in a row are bombs: bombs can beat pigs."},
    {TextKey::HelpBeatingTitle, "Beating a play"},
    {TextKey::HelpBeatingText,
     "Whoever opens a round may play any combination. The next must play the same kind with "
     "as many cards and a higher top card (a pair topped by 7♥ beats one topped by 7♦). Pairs "
     "in a row beat pairs in a row with at least as many pairs and a higher top card.\n"
     "If you can't or won't beat it, pass; once you pass, you wait for the next round. When "
     "everyone else has passed, the last to play opens a new round."},
    {TextKey::HelpBombsTitle, "Bombs beat pigs"},
    {TextKey::HelpBombsText,
     "A pig only loses to a higher pig or a bomb:\n"
     "• One pig: three or more pairs in a row, or four of a kind.\n"
     "• A pair of pigs: four of a kind, or four or more pairs in a row.\n"
     "• Three pairs in a row: four of a kind, or four or more pairs in a row.\n"
     "• Four of a kind: four or more pairs in a row.\n"
     "Bombs of one kind beat each other like other plays: high fours beat low fours."},
    {TextKey::HelpFirstMatchTitle, "The first match"},
    {TextKey::HelpFirstMatchText,
     "In the first match, whoever holds the 3♠ starts, and the first play must include the "
     "3♠ (alone or in a combination).\n"
     "The same goes for the first match after a new game, and for the match right after an "
     "instant win.\n"
     "In other matches the winner of the last match starts and may open with any combination."},
    {TextKey::HelpInstantWinTitle, "Instant wins"},
    {TextKey::HelpInstantWinText,
     "Any of these hands at the deal wins at once, without a card played:\n"
     "• Four pigs (all four 2s)   • Six pairs   • Five pairs in a row\n"
     "• One colour: all 13 cards red, or all black\n"
     "• Dragon: all 13 ranks, 3 to 2\n"
     "In the first match, four 3s and pairs in a row with the 3♠ count too.\n"
     "Everyone else pays the winner 6 points, plus the pigs and bombs they hold."},
    {TextKey::HelpPigKillTitle, "Chopping pigs"},
    {TextKey::HelpPigKillText,
     "Playing a pig or a bomb puts points on the round: pig ♠ 1, ♣ 2, ♦ 3, ♥ 4; three pairs "
     "in a row 3; four of a kind 4; four or more pairs in a row 5.\n"
     "Chop it with a bomb and those points are yours. Chopped back, the first chopper becomes "
     "the one chopped and the points add up.\n"
     "When the round ends, the last one chopped pays the last chopper."},
    {TextKey::HelpSettlementTitle, "Scoring"},
    {TextKey::HelpSettlementText,
     "The match ends as soon as someone is out of cards: they come first and gain 3 points; "
     "everyone else comes last together.\n"
     "Each card left in hand costs 2 points. A player who never played a card (frozen) also "
     "pays the winner 6 points, plus the pigs and bombs they hold.\n"
     "Points go on the score board; matches don't change your coins. A New game on the home "
     "screen costs 1M coins; the daily reward and videos add coins."},

    {TextKey::StatsTitle, "Statistics"},
    {TextKey::StatsMatchesPlayed, "Matches played"},
    {TextKey::StatsFirstPlaces, "First places"},
    {TextKey::StatsFirstPlaceShare, "First-place share"},
    {TextKey::StatsAveragePoints, "Average points a match"},
    {TextKey::StatsBestRun, "Best run of first places"},
    {TextKey::StatsInstantWins, "Instant wins"},
    {TextKey::StatsPigKillsMade, "Pigs chopped"},
    {TextKey::StatsPigKillsSuffered, "Pigs lost to a chop"},
    {TextKey::StatsHighestBalance, "Highest balance"},
    {TextKey::StatsFootnote, "Only matches played to the end count."},
    {TextKey::StatsReset, "Reset stats"},
    {TextKey::StatsResetQuestion,
     "Do you want to clear all your statistics? Every figure goes back to 0."},

    {TextKey::TableTitle, "Tien Len"},
    {TextKey::TableDeal, "Deal"},
    {TextKey::TablePlay, "Play"},
    {TextKey::TablePass, "Pass"},
    {TextKey::TableRedeal, "Redeal"},
    {TextKey::TableHint, "Hint"},
    {TextKey::TableSort, "Sort"},
    {TextKey::HintNothingToPlay, "Nothing you can play"},
    {TextKey::ScoreBoardTitle, "Scores"},
    {TextKey::ScoreBoardPlayer, "Player"},
    {TextKey::ScoreBoardTotal, "Total"},
    {TextKey::ScoreBoardMatch, "Match"},
    {TextKey::CannotSave,
     "The game cannot be saved: the disk is full or cannot be written. Play goes on and saving "
     "will be tried again."},
    {TextKey::InstantWin, "{} wins instantly: {}"},
    {TextKey::InstantWinFourTwos, "Four pigs"},
    {TextKey::InstantWinSixPairs, "Six pairs"},
    {TextKey::InstantWinFivePairsInARow, "Five pairs in a row"},
    {TextKey::InstantWinOneColour, "One colour"},
    {TextKey::InstantWinDragon, "Dragon"},
    {TextKey::InstantWinFourThrees, "Four 3s"},
    {TextKey::InstantWinPairsWithTheThreeOfSpades, "Pairs in a row with the 3♠"},

    {TextKey::SeatPassed, "Passed"},
    {TextKey::SeatCaught, "FROZEN"},
    {TextKey::RankFirst, "1st"},
    {TextKey::RankSecond, "2nd"},
    {TextKey::RankThird, "3rd"},
    {TextKey::RankLast, "Last"},

    {TextKey::AdBadge, "Ad"},
    {TextKey::AdTipRibbon, "TOP TIP"},
    {TextKey::AdTipChop, "CHOP!"},
    {TextKey::AdTipFooter, "Tip {}/{} · Tien Len"},
    {TextKey::AdSkip, "Skip"},
    {TextKey::AdSkipArrow, "Skip ›"},
    {TextKey::AdSkipHint, "Skip now and you get no reward"},
    {TextKey::AdThanks, "Thanks for watching!"},
    {TextKey::AdCloseToCollect, "Close the video to collect your reward."},
    {TextKey::AdSponsored, "Sponsored video"},
    {TextKey::AdAllDone, "All done!"},
    {TextKey::AdDay, "Day {}"},

    {TextKey::AdTipBombTitle, "Fours chop pigs!"},
    {TextKey::AdTipBombText,
     "Four cards of a rank beat a single 2, a pair of 2s and three pairs in a row. Keep them "
     "until a rival plays a pig!"},
    {TextKey::AdTipPairsTitle, "Three pairs in a row"},
    {TextKey::AdTipPairsText,
     "Three pairs in a row beat a single\u00A02. To beat a pair of\u00A02s or four of a kind "
     "you need four pairs in a row."},
    {TextKey::AdTipFlushTitle, "Straights win fast"},
    {TextKey::AdTipFlushText,
     "Three or more cards in a row make a straight (no 2s). Only a straight as long, with a "
     "higher top card, beats it."},
    {TextKey::AdTipSuitsTitle, "Suits break ties"},
    {TextKey::AdTipSuitsText,
     "Spades are lowest, then Clubs, Diamonds, Hearts. The 3♠ is the lowest card, the 2♥ the "
     "highest pig."},
    {TextKey::AdTipInstantWinTitle, "Instant wins"},
    {TextKey::AdTipInstantWinText,
     "Four pigs, six pairs, five pairs in a row, one colour or a dragon: you win the moment "
     "the cards are dealt!"},
    {TextKey::AdTipCaughtTitle, "Don't get frozen"},
    {TextKey::AdTipCaughtText,
     "End a match without playing a single card and you are frozen: a heavy penalty. Play "
     "early when it's your turn!"},

    {TextKey::AdDealGameTitle, "Southern Tien Len"},
    {TextKey::AdDealGameText, "Take on three bots: chop pigs, win instantly!"},
    {TextKey::AdDealPigTitle, "Chop those pigs"},
    {TextKey::AdDealPigText, "Hold your bomb, and chop the pig when it comes!"},
    {TextKey::AdDealDragonTitle, "Dragon dash"},
    {TextKey::AdDealDragonText, "All thirteen ranks from 3 to 2: an instant win!"},
    {TextKey::AdFeatureDailyTitle, "Daily reward"},
    {TextKey::AdFeatureDailyText, "Play day after day and the reward grows with your streak."},
    {TextKey::AdFeatureFeltsTitle, "Four tables"},
    {TextKey::AdFeatureFeltsText,
     "Green felt, ocean blue, wine red or dark wood: change it in Settings."},
    {TextKey::AdFeatureBombsTitle, "Bombs and pigs"},
    {TextKey::AdFeatureBombsText,
     "Four of a kinds and pairs in a row chop pigs: the one chopped pays the chopper."},
    {TextKey::AdBannerBomb, "Tip: keep four of a kind to chop a rival's pig"},
    {TextKey::AdBannerDaily, "Play every day to collect your daily reward"},
    {TextKey::AdBannerPairs, "Three pairs in a row beat a single 2"},
    {TextKey::AdBannerVideo, "Watch a short video for free coins"},

    {TextKey::ShellSceneTitle, "Dialogs and notifications"},
    {TextKey::ShellSceneHint, "Esc closes a dialog · Enter picks the confirming button"},
    {TextKey::ShellOkButton, "OK box"},
    {TextKey::ShellYesNoButton, "Yes/No question"},
    {TextKey::ShellLongTextButton, "Long text"},
    {TextKey::ShellQueueButton, "Three notices"},
    {TextKey::ShellDialogButton, "Dialog"},
    {TextKey::ShellOkTitle, "Saved"},
    {TextKey::ShellOkText, "Sound and music will stay as you chose."},
    {TextKey::ShellYesNoTitle, "New game"},
    {TextKey::ShellYesNoText, "Do you want to start a new game for 1M coins?"},
    {TextKey::ShellConfirmed, "Confirmed: a new game will start."},
    {TextKey::ShellLongTextTitle, "How to play"},
    {TextKey::ShellLongText,
     "Everyone gets thirteen cards. In the first match, whoever holds the 3 of spades starts. "
     "Each play must be of the same kind and higher than the one on the table: a single, a "
     "pair, a triple, four of a kind or a straight. Whoever can't beat it passes until a new "
     "round. Pigs are the highest cards, but four of a kind and three pairs in a row chop "
     "them. The first to play all their cards wins."},
    {TextKey::ShellQueueFirst, "A · Welcome back to the table!"},
    {TextKey::ShellQueueSecond, "B · You got a 1M coin bonus."},
    {TextKey::ShellQueueThird, "C · Your turn to play."},
    {TextKey::ShellDialogTitle, "Sample dialog"},
    {TextKey::ShellDialogText,
     "This dialog is built once and then reused: each time it opens, the button tells it how "
     "many times it has been opened."},
    {TextKey::ShellDialogOpenings, "Opened {} times"},
    {TextKey::ShellDialogAsk, "Ask to close"},
    {TextKey::ShellDialogAskText, "Do you want to close the sample dialog?"},
    {TextKey::ShellClose, "Close"},
    {TextKey::ShellInterstitialButton, "Interstitial"},
    {TextKey::ShellVideoButton, "Watch video"},
    {TextKey::ShellVideoPaid, "Video watched to the end: the reward is yours!"},
    {TextKey::ShellVideoNotPaid, "Video not finished: no reward."},

    {TextKey::AdsSceneTitle, "Adverts"},
    {TextKey::AdsSceneHint, "Try each kind of the game's adverts"},
    {TextKey::AdsSceneBanner, "Banner"},
    {TextKey::AdsSceneNoManager, "No ad manager"},
    {TextKey::AdsSceneStates, "Interstitial: {}\nRewarded video: {}"},
    {TextKey::AdsSceneRewards, "Rewarded: {} times · Not rewarded: {} times"},
    {TextKey::AdStateNone, "none yet"},
    {TextKey::AdStateNoVideo, "not ready"},
    {TextKey::AdStateLoading, "loading"},
    {TextKey::AdStateLoaded, "ready"},

    {TextKey::CardsSceneTitle, "The deck: 52 cards and the back"},
    {TextKey::CardsSceneBack, "Back"},
};

}  // namespace

// The table itself is private to its source, and texts::table reaches it through this function.
// The span takes its length from the array, so a new entry needs no count changed. It stays valid
// for the whole run because the array has static storage, which the views kept in the index of
// texts.cpp rely on.
std::span<const TextEntry> englishTexts() { return kEnglish; }

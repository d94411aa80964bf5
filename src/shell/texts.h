#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/callback.h"

// Every text a player sees, by key, in each language the game speaks, and the language spoken
// now. Screens never hold a text of their own: they read it here, or bind a label to a key
// (text_binding.h) so that the label follows a change of language.
//
//   texts::get(TextKey::NoticeTitle)                    // "Thông báo"
//   texts::format(TextKey::ShellDialogOpenings, 3)      // "Mở lần thứ 3"
//   bindText(label, TextKey::Ok);
//   texts::setLanguage(Language::English);             // every bound label reads again
//
// What a change of language reaches at once: every label bound to a key or to a text made
// from the table (bindText), every picture that carries words (bindPicture), the help's page,
// the seats' marks; an instant win is worded when its notification is shown. What is handed over as
// a finished string takes the language of its next showing: a message box (the settings cannot be
// reached while one is up), a notification (the one sliding keeps its text until it has left; those
// waiting were made when asked for), the daily reward's lines, an advert's creative (each advert is
// built when shown).
//
// A language is one table (texts_vi.cpp, texts_en.cpp): a text for every key. Adding one means
// a value of Language, its table, its code and its place in kLanguages; the tests check that
// every table has every key exactly once and that placeholders agree across languages.
enum class Language { Vietnamese, English };
inline constexpr std::array<Language, 2> kLanguages = {Language::Vietnamese, Language::English};
// The language's name in itself, as the settings offer it: "Tiếng Việt", "English".
std::string_view languageName(Language language);
// The short code of a language ("vi", "en"), and the language of a code (none for one the game
// does not speak).
std::string_view languageCode(Language language);
std::optional<Language> languageOfCode(std::string_view code);

enum class TextKey {
  // The message box's buttons
  Ok,
  Yes,
  No,
  // Titles and texts of the game's message boxes
  NoticeTitle,
  BackToHomeQuestion,
  CongratulationsTitle,
  NotEnoughCoinTitle,
  VideoRewardRateQuestion,
  NotEnoughCoinQuestion,
  AlreadyRunningText,
  AlreadyOpenInTabText,  // the browser build's second tab
  StorageRefusedText,    // the browser build without storage
  Close,
  // The start screen
  StartTitle,
  StartSubtitle,
  StartResume,
  StartNewGame,
  StartNewGameFee,
  StartReward,
  StartRewardHint,
  StartSetting,
  StartRate,
  StartQuit,
  StartMoreGames,
  StartOtherAppOne,
  StartOtherAppTwo,
  StartPublisher,
  FreeVideoCaption,
  // The daily reward
  DailyTitle,
  DailyStreak,
  DailyStripDay,
  DailyStripLaterDays,
  DailyHint,
  DailyClaim,
  DailyLater,
  DailyClaimed,
  // The settings
  SettingTitle,
  SettingSound,
  SettingMusic,
  SettingLanguage,
  SettingBackground,
  FeltClassic,
  FeltBlue,
  FeltWine,
  FeltWood,
  SettingDone,
  SettingTabGeneral,
  SettingTabTable,
  SettingDifficulty,
  DifficultyNormal,
  DifficultyHard,
  SettingHandOrder,
  HandOrderByRank,
  HandOrderByCombination,
  SettingSpeed,
  SpeedNormal,
  SpeedFast,
  SettingFourColourDeck,
  SettingFromNextMatch,
  // The help: a title and a text for each page
  HelpTitle,
  HelpPage,
  HelpPrevious,
  HelpNext,
  HelpCardsTitle,
  HelpCardsText,
  HelpCombinationsTitle,
  HelpCombinationsText,
  HelpBeatingTitle,
  HelpBeatingText,
  HelpBombsTitle,
  HelpBombsText,
  HelpFirstMatchTitle,
  HelpFirstMatchText,
  HelpInstantWinTitle,
  HelpInstantWinText,
  HelpPigKillTitle,
  HelpPigKillText,
  HelpSettlementTitle,
  HelpSettlementText,
  // The player's statistics
  StatsTitle,
  StatsMatchesPlayed,
  StatsFirstPlaces,
  StatsFirstPlaceShare,
  StatsAveragePoints,
  StatsBestRun,
  StatsInstantWins,
  StatsPigKillsMade,
  StatsPigKillsSuffered,
  StatsHighestBalance,
  StatsFootnote,
  StatsReset,
  StatsResetQuestion,
  // The table
  TableTitle,
  TableDeal,
  TablePlay,
  TablePass,
  TableRedeal,
  TableHint,
  TableSort,
  HintNothingToPlay,
  ScoreBoardTitle,
  ScoreBoardPlayer,
  ScoreBoardTotal,
  ScoreBoardMatch,
  CannotSave,  // the store cannot be written: the game goes on without saving
  InstantWin,  // {} the seat's nickname, {} the kind
  InstantWinFourTwos,
  InstantWinSixPairs,
  InstantWinFivePairsInARow,
  InstantWinOneColour,
  InstantWinDragon,
  InstantWinFourThrees,
  InstantWinPairsWithTheThreeOfSpades,
  // The marks of a seat, painted: a pass, a hand caught without a play, the finishing places
  SeatPassed,
  SeatCaught,
  RankFirst,
  RankSecond,
  RankThird,
  RankLast,
  // The house adverts: their frames
  AdBadge,
  AdTipRibbon,
  AdTipChop,
  AdTipFooter,  // {} the tip's number, {} how many there are
  AdSkip,
  AdSkipArrow,
  AdSkipHint,
  AdThanks,
  AdCloseToCollect,
  AdSponsored,
  AdAllDone,
  AdDay,
  // The house adverts: tips shown between screens
  AdTipBombTitle,
  AdTipBombText,
  AdTipPairsTitle,
  AdTipPairsText,
  AdTipFlushTitle,
  AdTipFlushText,
  AdTipSuitsTitle,
  AdTipSuitsText,
  AdTipInstantWinTitle,
  AdTipInstantWinText,
  AdTipCaughtTitle,
  AdTipCaughtText,
  // The house adverts: the videos' stories and the banner's lines
  AdDealGameTitle,
  AdDealGameText,
  AdDealPigTitle,
  AdDealPigText,
  AdDealDragonTitle,
  AdDealDragonText,
  AdFeatureDailyTitle,
  AdFeatureDailyText,
  AdFeatureFeltsTitle,
  AdFeatureFeltsText,
  AdFeatureBombsTitle,
  AdFeatureBombsText,
  AdBannerBomb,
  AdBannerDaily,
  AdBannerPairs,
  AdBannerVideo,
  // The shell's proof scene
  ShellSceneTitle,
  ShellSceneHint,
  ShellOkButton,
  ShellYesNoButton,
  ShellLongTextButton,
  ShellQueueButton,
  ShellDialogButton,
  ShellOkTitle,
  ShellOkText,
  ShellYesNoTitle,
  ShellYesNoText,
  ShellConfirmed,
  ShellLongTextTitle,
  ShellLongText,
  ShellQueueFirst,
  ShellQueueSecond,
  ShellQueueThird,
  ShellDialogTitle,
  ShellDialogText,
  ShellDialogOpenings,
  ShellDialogAsk,
  ShellDialogAskText,
  ShellClose,
  ShellInterstitialButton,
  ShellVideoButton,
  ShellVideoPaid,
  ShellVideoNotPaid,
  // The adverts' proof scene
  AdsSceneTitle,
  AdsSceneHint,
  AdsSceneBanner,
  AdsSceneNoManager,
  AdsSceneStates,   // {} the interstitial's state, {} the video's
  AdsSceneRewards,  // {} videos paid, {} not paid
  AdStateNone,
  AdStateNoVideo,
  AdStateLoading,
  AdStateLoaded,
  // The cards' proof scene
  CardsSceneTitle,
  CardsSceneBack,
};
inline constexpr std::size_t kTextKeyCount = static_cast<std::size_t>(TextKey::CardsSceneBack) + 1;

// One line of a language's table.
struct TextEntry {
  TextKey key;
  std::string_view text;
};

namespace texts {

// A language's table as written, for the checks of the tests.
std::span<const TextEntry> table(Language language);

// The text of `key` in the current language, or in `language`.
std::string_view get(TextKey key);
std::string_view get(TextKey key, Language language);

void reportFormatError(TextKey key, std::string_view what);

// The text of `key` with its {} placeholders filled in; a text that does not fit the arguments
// is logged and shown as it stands.
template <class... Args>
std::string format(TextKey key, Args&&... args) {
  const std::string_view text = get(key);
  try {
    return fmt::format(fmt::runtime(text), std::forward<Args>(args)...);
  } catch (const fmt::format_error& failure) {
    reportFormatError(key, failure.what());
    return std::string(text);
  }
}

// A picture that carries words is painted once per language: the Vietnamese one at `path`,
// the others at `path` and their code ("GUI/Seat/Passed", "GUI/Seat/Passed.en").
std::string localizedPath(std::string_view path, Language language);

// The same made again each time it is called, in the language spoken then: what a label bound
// to a text with placeholders shows (text_binding.h).
template <class... Args>
std::function<std::string()> formatted(TextKey key, Args... args) {
  return [key, args...] { return format(key, args...); };
}

// The language spoken now, and a change of it: every listener hears it, even when the
// language does not change.
Language current();
void setLanguage(Language language);
// A listener hears every change until it is removed or its object is gone.
bool addListener(Callback<Language> listener);
bool removeListener(const Callback<Language>& listener);

}  // namespace texts

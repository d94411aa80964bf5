// The Vietnamese table: the game's first language.
#include "shell/texts_table.h"

namespace {

constexpr TextEntry kVietnamese[] = {
    {TextKey::Ok, "OK"},
    {TextKey::Yes, "Có"},
    {TextKey::No, "Không"},

    {TextKey::NoticeTitle, "Thông báo"},
    {TextKey::BackToHomeQuestion, "Bạn muốn trở về màn hình home không?"},
    {TextKey::CongratulationsTitle, "Chúc mừng"},
    {TextKey::NotEnoughCoinTitle, "Thiếu Coin"},
    {TextKey::VideoRewardRateQuestion,
     "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?"},
    {TextKey::NotEnoughCoinQuestion, "Bạn không đủ coin để chơi. Xem video để nhận thêm coin?"},
    {TextKey::AlreadyRunningText,
     "Tiến lên đang chạy trong một cửa sổ khác. Hãy chơi tiếp ở cửa sổ đó; cửa sổ này sẽ đóng "
     "lại."},
    {TextKey::AlreadyOpenInTabText,
     "Tiến lên đang mở ở một thẻ khác của trình duyệt này. Hãy chơi tiếp ở thẻ đó."},
    {TextKey::StorageRefusedText,
     "Trình duyệt không cho trang này lưu dữ liệu, nên tiền, cài đặt và ván chơi sẽ mất khi "
     "đóng trang."},
    {TextKey::Close, "Đóng"},

    {TextKey::StartTitle, "Tiến lên"},
    {TextKey::StartSubtitle, "Miền Nam"},
    {TextKey::StartResume, "Chơi tiếp"},
    {TextKey::StartNewGame, "Ván mới"},
    {TextKey::StartNewGameFee, "Phí vào bàn: {}"},
    {TextKey::StartReward, "Nhận coin"},
    {TextKey::StartRewardHint, "Xem video: +{}"},
    {TextKey::StartSetting, "Cài đặt"},
    {TextKey::StartRate, "Đánh giá"},
    {TextKey::StartQuit, "Thoát"},
    {TextKey::StartMoreGames, "Khám phá thêm"},
    {TextKey::StartOtherAppOne, "Game bài khác"},
    {TextKey::StartOtherAppTwo, "Trò chơi khác"},
    {TextKey::StartPublisher, "Nhà phát hành"},
    {TextKey::FreeVideoCaption, "Video +{}"},

    {TextKey::DailyTitle, "Quà hằng ngày"},
    {TextKey::DailyStreak, "Ngày thứ {} liên tiếp"},
    {TextKey::DailyStripDay, "Ngày {}"},
    {TextKey::DailyStripLaterDays, "Ngày {}+"},
    {TextKey::DailyHint, "Vào chơi mỗi ngày để nhận nhiều coin hơn"},
    {TextKey::DailyClaim, "Nhận thưởng"},
    {TextKey::DailyLater, "Để sau"},
    {TextKey::DailyClaimed, "Đã nhận {} coin. Hẹn gặp lại ngày mai!"},

    {TextKey::SettingTitle, "Cài đặt"},
    {TextKey::SettingSound, "Âm thanh"},
    {TextKey::SettingMusic, "Nhạc nền"},
    {TextKey::SettingLanguage, "Ngôn ngữ"},
    {TextKey::SettingBackground, "Hình nền bàn chơi"},
    {TextKey::FeltClassic, "Nỉ xanh"},
    {TextKey::FeltBlue, "Xanh biển"},
    {TextKey::FeltWine, "Đỏ rượu"},
    {TextKey::FeltWood, "Gỗ sẫm"},
    {TextKey::SettingDone, "Xong"},
    {TextKey::SettingTabGeneral, "Chung"},
    {TextKey::SettingTabTable, "Bàn chơi"},
    {TextKey::SettingDifficulty, "Độ khó"},
    {TextKey::DifficultyNormal, "Thường"},
    {TextKey::DifficultyHard, "Khó"},
    {TextKey::SettingHandOrder, "Xếp bài"},
    {TextKey::HandOrderByRank, "Theo số"},
    {TextKey::HandOrderByCombination, "Theo bộ"},
    {TextKey::SettingSpeed, "Tốc độ"},
    {TextKey::SpeedNormal, "Thường"},
    {TextKey::SpeedFast, "Nhanh"},
    {TextKey::SettingFourColourDeck, "Bộ bài bốn màu"},
    {TextKey::SettingFromNextMatch, "Độ khó mới áp dụng từ ván sau."},

    {TextKey::HelpTitle, "Luật chơi"},
    {TextKey::HelpPage, "{} / {}"},
    {TextKey::HelpPrevious, "Trước"},
    {TextKey::HelpNext, "Tiếp"},
    {TextKey::HelpCardsTitle, "Bài và thứ tự"},
    {TextKey::HelpCardsText,
     "Bốn người chơi, mỗi người 13 lá. Ai đánh hết bài trước là thắng ván.\n"
     "Thứ tự các lá từ nhỏ đến lớn:\n"
     "3 · 4 · 5 · 6 · 7 · 8 · 9 · 10 · J · Q · K · A · 2\n"
     "Cùng số thì so chất: ♠ bích < ♣ chuồn < ♦ rô < ♥ cơ.\n"
     "Lá nhỏ nhất là 3♠, lá lớn nhất là 2♥. Các lá 2 gọi là heo."},
    {TextKey::HelpCombinationsTitle, "Các bộ bài"},
    {TextKey::HelpCombinationsText,
     "Lẻ: một lá bất kỳ.\n"
     "Đôi: hai lá cùng số.   Ba: ba lá cùng số.\n"
     "Tứ quý: bốn lá cùng số.\n"
     "Sảnh: từ ba lá có số liên tiếp, không có heo (3-4-5 … Q-K-A).\n"
     "Đôi thông: từ ba đôi có số liên tiếp, không có heo (5-5-6-6-7-7).\n"
     "Tứ quý và đôi thông gọi là hàng: hàng chặt được heo."},
    {TextKey::HelpBeatingTitle, "Chặn bài"},
    {TextKey::HelpBeatingText,
     "Người mở vòng đánh bộ nào cũng được. Người sau phải đánh cùng loại, cùng số lá và có lá "
     "cao nhất lớn hơn (đôi 7♥ chặn được đôi 7♦). Đôi thông chặn đôi thông khi có ít nhất "
     "bằng số đôi và lá cao nhất lớn hơn.\n"
     "Không chặn được hay không muốn chặn thì bỏ lượt; đã bỏ lượt thì chờ vòng sau. Khi mọi "
     "người khác đều bỏ lượt, người đánh sau cùng mở vòng mới."},
    {TextKey::HelpBombsTitle, "Hàng chặt heo"},
    {TextKey::HelpBombsText,
     "Heo chỉ thua heo lớn hơn và hàng:\n"
     "• Một heo: ba đôi thông trở lên, hoặc tứ quý.\n"
     "• Đôi heo: tứ quý, hoặc bốn đôi thông trở lên.\n"
     "• Ba đôi thông: tứ quý, hoặc bốn đôi thông trở lên.\n"
     "• Tứ quý: bốn đôi thông trở lên.\n"
     "Hàng cùng loại chặn nhau như bài thường: tứ quý lớn chặn tứ quý nhỏ."},
    {TextKey::HelpFirstMatchTitle, "Ván đầu tiên"},
    {TextKey::HelpFirstMatchText,
     "Ở ván đầu tiên, người giữ lá 3♠ đánh trước và lượt đánh đầu tiên phải có lá 3♠ (đánh lẻ "
     "hay trong một bộ).\n"
     "Luật này cũng áp dụng cho ván đầu sau khi bắt đầu ván mới, và cho ván ngay sau một lần "
     "tới trắng.\n"
     "Ở các ván khác, người về nhất ván trước đánh trước và mở vòng bằng bộ nào cũng được."},
    {TextKey::HelpInstantWinTitle, "Tới trắng"},
    {TextKey::HelpInstantWinText,
     "Có một trong các bài sau ngay khi chia là thắng luôn, không cần đánh:\n"
     "• Tứ quý heo (cả bốn lá 2)   • Sáu đôi   • Năm đôi thông\n"
     "• Đồng màu: cả 13 lá cùng đỏ hoặc cùng đen\n"
     "• Sảnh rồng: đủ 13 số, từ 3 đến 2\n"
     "Ở ván đầu tiên còn có tứ quý 3 và đôi thông có lá 3♠.\n"
     "Mỗi người còn lại trả người tới trắng 6 điểm, cộng heo và hàng đang giữ."},
    {TextKey::HelpPigKillTitle, "Điểm chặt heo"},
    {TextKey::HelpPigKillText,
     "Đánh heo hay hàng là đặt điểm vào vòng: heo ♠ 1, ♣ 2, ♦ 3, ♥ 4; ba đôi thông 3; tứ "
     "quý 4; bốn đôi thông trở lên 5.\n"
     "Chặt bằng hàng thì người chặt sẽ được số điểm đó. Bị chặt lại thì người chặt trước thành "
     "người bị chặt và điểm được cộng dồn.\n"
     "Khi vòng kết thúc, người bị chặt sau cùng trả điểm cho người chặt sau cùng."},
    {TextKey::HelpSettlementTitle, "Tính điểm"},
    {TextKey::HelpSettlementText,
     "Ván dừng ngay khi có người hết bài: người đó về nhất và được 3 điểm; những người còn lại "
     "cùng về bét.\n"
     "Mỗi lá còn trên tay bị trừ 2 điểm. Người chưa đánh được lá nào (cóng) còn trả người "
     "nhất 6 điểm, cộng heo và hàng đang giữ.\n"
     "Điểm ghi trên bảng điểm; coin không đổi theo ván. Chọn Ván mới ở màn hình chính tốn 1M "
     "coin; quà hằng ngày và video cho thêm coin."},

    {TextKey::StatsTitle, "Thống kê"},
    {TextKey::StatsMatchesPlayed, "Số ván đã chơi"},
    {TextKey::StatsFirstPlaces, "Số ván về nhất"},
    {TextKey::StatsFirstPlaceShare, "Tỉ lệ về nhất"},
    {TextKey::StatsAveragePoints, "Điểm trung bình mỗi ván"},
    {TextKey::StatsBestRun, "Chuỗi về nhất dài nhất"},
    {TextKey::StatsInstantWins, "Số lần tới trắng"},
    {TextKey::StatsPigKillsMade, "Số lần chặt heo"},
    {TextKey::StatsPigKillsSuffered, "Số lần bị chặt heo"},
    {TextKey::StatsHighestBalance, "Số coin cao nhất"},
    {TextKey::StatsFootnote, "Chỉ tính những ván đã chơi đến hết."},
    {TextKey::StatsReset, "Xóa thống kê"},
    {TextKey::StatsResetQuestion, "Bạn muốn xóa toàn bộ thống kê không? Mọi con số sẽ trở về 0."},

    {TextKey::TableTitle, "Tiến lên"},
    {TextKey::TableDeal, "Chia bài"},
    {TextKey::TablePlay, "Đánh"},
    {TextKey::TablePass, "Bỏ lượt"},
    {TextKey::TableRedeal, "Chia lại"},
    {TextKey::TableHint, "Gợi ý"},
    {TextKey::TableSort, "Xếp bài"},
    {TextKey::HintNothingToPlay, "Không có bài đánh được"},
    {TextKey::ScoreBoardTitle, "Bảng điểm"},
    {TextKey::ScoreBoardPlayer, "Người chơi"},
    {TextKey::ScoreBoardTotal, "Tổng"},
    {TextKey::ScoreBoardMatch, "Ván"},
    {TextKey::CannotSave,
     "Không lưu được: bộ nhớ đầy hoặc không ghi được. Trò chơi vẫn tiếp tục và sẽ thử lưu lại."},
    {TextKey::InstantWin, "{} tới trắng: {}"},
    {TextKey::InstantWinFourTwos, "Tứ quý heo"},
    {TextKey::InstantWinSixPairs, "Sáu đôi"},
    {TextKey::InstantWinFivePairsInARow, "Năm đôi thông"},
    {TextKey::InstantWinOneColour, "Đồng màu"},
    {TextKey::InstantWinDragon, "Sảnh rồng"},
    {TextKey::InstantWinFourThrees, "Tứ quý ba"},
    {TextKey::InstantWinPairsWithTheThreeOfSpades, "Đôi thông có 3♠"},

    {TextKey::SeatPassed, "Bỏ lượt"},
    {TextKey::SeatCaught, "CÓNG"},
    {TextKey::RankFirst, "Nhất"},
    {TextKey::RankSecond, "Nhì"},
    {TextKey::RankThird, "Ba"},
    {TextKey::RankLast, "Bét"},

    {TextKey::AdBadge, "Quảng cáo"},
    {TextKey::AdTipRibbon, "MẸO HAY"},
    {TextKey::AdTipChop, "CHẶT!"},
    {TextKey::AdTipFooter, "Mẹo {}/{} · Tiến lên"},
    {TextKey::AdSkip, "Bỏ qua"},
    {TextKey::AdSkipArrow, "Bỏ qua ›"},
    {TextKey::AdSkipHint, "Bỏ qua sẽ không nhận thưởng"},
    {TextKey::AdThanks, "Cảm ơn bạn đã xem!"},
    {TextKey::AdCloseToCollect, "Đóng video để nhận phần thưởng."},
    {TextKey::AdSponsored, "Video tài trợ"},
    {TextKey::AdAllDone, "Xong rồi!"},
    {TextKey::AdDay, "Ngày {}"},

    {TextKey::AdTipBombTitle, "Tứ quý chặt heo!"},
    {TextKey::AdTipBombText,
     "Bốn lá cùng số chặt được một lá 2, cả đôi 2 và ba đôi thông. Giữ tứ quý đến lúc đối "
     "thủ ra heo!"},
    {TextKey::AdTipPairsTitle, "Ba đôi thông"},
    {TextKey::AdTipPairsText,
     "Ba đôi liền nhau chặt được một lá\u00A02. Muốn chặt đôi\u00A02 hay tứ quý thì cần bốn đôi "
     "thông."},
    {TextKey::AdTipFlushTitle, "Sảnh dài, đi nhanh"},
    {TextKey::AdTipFlushText,
     "Ba lá liên tiếp trở lên là một sảnh (không có lá 2). Chỉ sảnh cùng số lá, lá cuối lớn "
     "hơn mới chặn được."},
    {TextKey::AdTipSuitsTitle, "Cùng số thì so chất"},
    {TextKey::AdTipSuitsText,
     "Bích nhỏ nhất, rồi đến Chuồn, Rô, Cơ. Lá 3♠ nhỏ nhất bộ bài, lá 2♥ là con heo lớn nhất."},
    {TextKey::AdTipInstantWinTitle, "Tới trắng"},
    {TextKey::AdTipInstantWinText,
     "Tứ quý heo, sáu đôi, năm đôi thông, đồng màu hay sảnh rồng: thắng ngay khi vừa chia "
     "bài!"},
    {TextKey::AdTipCaughtTitle, "Đừng để bị cóng"},
    {TextKey::AdTipCaughtText,
     "Hết ván mà chưa đánh được lá nào là bị cóng và phạt nặng. Ra bài sớm khi có lượt!"},

    {TextKey::AdDealGameTitle, "Tiến lên miền Nam"},
    {TextKey::AdDealGameText, "Đấu ba đối thủ máy: chặt heo, tới trắng!"},
    {TextKey::AdDealPigTitle, "Chặt heo cực đã"},
    {TextKey::AdDealPigText, "Giữ bom đúng lúc, đối thủ ra heo là chặt ngay!"},
    {TextKey::AdDealDragonTitle, "Sảnh rồng thần tốc"},
    {TextKey::AdDealDragonText, "Mười ba lá từ 3 đến 2: thắng trắng ngay ván đầu!"},
    {TextKey::AdFeatureDailyTitle, "Quà hằng ngày"},
    {TextKey::AdFeatureDailyText,
     "Vào chơi mỗi ngày liên tiếp, phần thưởng lớn dần theo chuỗi ngày."},
    {TextKey::AdFeatureFeltsTitle, "Bốn mặt bàn"},
    {TextKey::AdFeatureFeltsText,
     "Xanh cổ điển, xanh biển, đỏ rượu hay mặt gỗ: đổi trong phần Cài đặt."},
    {TextKey::AdFeatureBombsTitle, "Bom và heo"},
    {TextKey::AdFeatureBombsText,
     "Tứ quý và đôi thông chặt được heo: người bị chặt mất điểm cho người chặt."},
    {TextKey::AdBannerBomb, "Mẹo: giữ tứ quý để chặt heo của đối thủ"},
    {TextKey::AdBannerDaily, "Vào chơi mỗi ngày để nhận quà hằng ngày"},
    {TextKey::AdBannerPairs, "Ba đôi thông chặt được một lá 2"},
    {TextKey::AdBannerVideo, "Xem video ngắn để nhận thêm xu miễn phí"},

    {TextKey::ShellSceneTitle, "Hộp thoại và thông báo"},
    {TextKey::ShellSceneHint, "Esc đóng hộp thoại · Enter chọn nút xác nhận"},
    {TextKey::ShellOkButton, "Hộp OK"},
    {TextKey::ShellYesNoButton, "Hỏi Có/Không"},
    {TextKey::ShellLongTextButton, "Chữ dài"},
    {TextKey::ShellQueueButton, "Ba thông báo"},
    {TextKey::ShellDialogButton, "Hộp thoại"},
    {TextKey::ShellOkTitle, "Đã lưu"},
    {TextKey::ShellOkText, "Âm thanh và nhạc nền sẽ giữ như bạn đã chọn."},
    {TextKey::ShellYesNoTitle, "Ván mới"},
    {TextKey::ShellYesNoText, "Bạn có muốn bắt đầu một ván mới với giá 1M coin không?"},
    {TextKey::ShellConfirmed, "Đã xác nhận: ván mới sẽ bắt đầu."},
    {TextKey::ShellLongTextTitle, "Luật chơi"},
    {TextKey::ShellLongText,
     "Mỗi người nhận mười ba lá. Ván đầu, người giữ lá 3 bích đánh trước. Bài đánh sau phải "
     "cùng loại và lớn hơn bài trên bàn: lá lẻ, đôi, bộ ba, tứ quý hay sảnh. Ai không đánh được "
     "thì bỏ lượt cho đến vòng mới. Heo là lá lớn nhất, nhưng tứ quý và ba đôi thông chặt được "
     "heo. Người hết bài trước thắng ván."},
    {TextKey::ShellQueueFirst, "A · Chào mừng bạn trở lại bàn chơi!"},
    {TextKey::ShellQueueSecond, "B · Bạn được thưởng 1M coin."},
    {TextKey::ShellQueueThird, "C · Đến lượt bạn đánh."},
    {TextKey::ShellDialogTitle, "Hộp thoại mẫu"},
    {TextKey::ShellDialogText,
     "Hộp thoại này được dựng một lần rồi dùng lại: mỗi lần mở, nút bấm cho nó biết đây là lần thứ "
     "mấy."},
    {TextKey::ShellDialogOpenings, "Mở lần thứ {}"},
    {TextKey::ShellDialogAsk, "Hỏi đóng"},
    {TextKey::ShellDialogAskText, "Bạn muốn đóng hộp thoại mẫu không?"},
    {TextKey::ShellClose, "Đóng"},
    {TextKey::ShellInterstitialButton, "Xen kẽ"},
    {TextKey::ShellVideoButton, "Xem video"},
    {TextKey::ShellVideoPaid, "Đã xem hết video: phần thưởng là của bạn!"},
    {TextKey::ShellVideoNotPaid, "Video chưa xem hết: không có thưởng."},

    {TextKey::AdsSceneTitle, "Quảng cáo"},
    {TextKey::AdsSceneHint, "Thử từng loại quảng cáo của trò chơi"},
    {TextKey::AdsSceneBanner, "Biểu ngữ"},
    {TextKey::AdsSceneNoManager, "Không có trình quản lý quảng cáo"},
    {TextKey::AdsSceneStates, "Quảng cáo xen kẽ: {}\nVideo có thưởng: {}"},
    {TextKey::AdsSceneRewards, "Đã nhận thưởng: {} lần · Không thưởng: {} lần"},
    {TextKey::AdStateNone, "chưa có"},
    {TextKey::AdStateNoVideo, "chưa sẵn sàng"},
    {TextKey::AdStateLoading, "đang tải"},
    {TextKey::AdStateLoaded, "sẵn sàng"},

    {TextKey::CardsSceneTitle, "Bộ bài: 52 lá và mặt sau"},
    {TextKey::CardsSceneBack, "Mặt sau"},
};

}  // namespace

// Returns a view of the array, not a copy: kVietnamese has static storage, so the span stays valid
// for the whole run and nobody has to free it. The span takes its length from the array, so a row
// added or removed needs no count changed here. The array sits in an unnamed namespace, which
// leaves this function as the way in for other files. Amounts spelled out in the rows, such as 3M
// in VideoRewardRateQuestion and 1M in HelpSettlementText, are plain text and do not follow a
// change of the amount in code.
std::span<const TextEntry> vietnameseTexts() { return kVietnamese; }

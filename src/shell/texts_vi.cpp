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

    {TextKey::TableTitle, "Tiến lên"},
    {TextKey::TableDeal, "Chia bài"},
    {TextKey::TablePlay, "Đánh"},
    {TextKey::TablePass, "Bỏ lượt"},
    {TextKey::TableRedeal, "Chia lại"},
    {TextKey::ScoreBoardTitle, "Bảng điểm"},
    {TextKey::ScoreBoardPlayer, "Người chơi"},
    {TextKey::ScoreBoardTotal, "Tổng"},
    {TextKey::ScoreBoardMatch, "Ván"},
    {TextKey::InstantWin, "{} tới trắng: {}"},
    {TextKey::InstantWinFourTwos, "Tứ quý heo"},
    {TextKey::InstantWinSixPairs, "Sáu đôi"},
    {TextKey::InstantWinFivePairsInARow, "Năm đôi thông"},
    {TextKey::InstantWinOneColour, "Đồng màu"},
    {TextKey::InstantWinDragon, "Sảnh rồng"},
    {TextKey::InstantWinFourThrees, "Tứ quý ba"},
    {TextKey::InstantWinPairsWithTheThreeOfSpades, "Đôi thông có 3♠"},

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
};

}  // namespace

std::span<const TextEntry> vietnameseTexts() { return kVietnamese; }

#include "app/ads/ad_creatives.h"

namespace {

// Card ids: rank index * 4 + suit (♠ 0, ♣ 1, ♦ 2, ♥ 3); rank index 0 is the 3, 12 the 2.
constexpr int card(int rankIndex, int suit) { return rankIndex * 4 + suit; }
constexpr int kThree = 0, kFive = 2, kSix = 3, kSeven = 4, kNine = 6, kTen = 7, kJack = 8,
              kQueen = 9, kKing = 10, kAce = 11, kTwo = 12;

}  // namespace

const std::vector<TipCreative>& tipCreatives() {
  static const std::vector<TipCreative> tips = {
      {"Tứ quý chặt heo!",
       "Bốn lá cùng số chặt được một lá 2, cả đôi 2 và ba đôi thông. Giữ tứ quý đến lúc đối "
       "thủ ra heo!",
       {card(kSeven, 0), card(kSeven, 1), card(kSeven, 2), card(kSeven, 3)},
       card(kTwo, 3)},
      {"Ba đôi thông",
       "Ba đôi liền nhau chặt được một lá\u00A02. Muốn chặt đôi\u00A02 hay tứ quý thì cần bốn đôi "
       "thông.",
       {card(kFive, 0), card(kFive, 2), card(kSix, 1), card(kSix, 3), card(kSeven, 0),
        card(kSeven, 2)},
       card(kTwo, 1)},
      {"Sảnh dài, đi nhanh",
       "Ba lá liên tiếp trở lên là một sảnh (không có lá 2). Chỉ sảnh cùng số lá, lá cuối lớn "
       "hơn mới chặn được.",
       {card(kNine, 1), card(kTen, 0), card(kJack, 2), card(kQueen, 3), card(kKing, 0)},
       -1},
      {"Cùng số thì so chất",
       "Bích nhỏ nhất, rồi đến Chuồn, Rô, Cơ. Lá 3♠ nhỏ nhất bộ bài, lá 2♥ là con heo lớn nhất.",
       {card(kAce, 0), card(kAce, 1), card(kAce, 2), card(kAce, 3)},
       -1},
      {"Tới trắng",
       "Tứ quý heo, sáu đôi, năm đôi thông, đồng màu hay sảnh rồng: thắng ngay khi vừa chia "
       "bài!",
       {card(kTwo, 0), card(kTwo, 1), card(kTwo, 2), card(kTwo, 3)},
       -1},
      {"Đừng để bị cóng",
       "Hết ván mà chưa đánh được lá nào là bị cóng và phạt nặng. Ra bài sớm khi có lượt!",
       {card(kThree, 0), card(kThree, 3), card(kKing, 1)},
       -1},
  };
  return tips;
}

const std::vector<DealCreative>& dealCreatives() {
  static const std::vector<DealCreative> deals = {
      {"Tiến lên miền Nam",
       "Đấu ba đối thủ máy: chặt heo, tới trắng!",
       {card(kAce, 0), card(kAce, 1), card(kAce, 2), card(kAce, 3)}},
      {"Chặt heo cực đã",
       "Giữ bom đúng lúc, đối thủ ra heo là chặt ngay!",
       {card(kNine, 0), card(kNine, 1), card(kNine, 2), card(kNine, 3)}},
      {"Sảnh rồng thần tốc",
       "Mười ba lá liền mạch từ 3 đến 2: thắng trắng ngay ván đầu!",
       {card(kTen, 3), card(kJack, 3), card(kQueen, 3), card(kKing, 3), card(kAce, 3)}},
  };
  return deals;
}

const std::vector<FeatureCreative>& featureCreatives() {
  static const std::vector<FeatureCreative> features = {
      {"Quà hằng ngày", "Vào chơi mỗi ngày liên tiếp, phần thưởng lớn dần theo chuỗi ngày.",
       FeatureArt::DailyStreak},
      {"Bốn mặt bàn", "Xanh cổ điển, xanh biển, đỏ rượu hay mặt gỗ: đổi trong phần Cài đặt.",
       FeatureArt::Felts},
      {"Bom và heo", "Tứ quý và đôi thông chặt được heo: người bị chặt mất điểm cho người chặt.",
       FeatureArt::Bombs},
  };
  return features;
}

const std::vector<std::string>& bannerLines() {
  static const std::vector<std::string> lines = {
      "Mẹo: giữ tứ quý để chặt heo của đối thủ",
      "Vào chơi mỗi ngày để nhận quà hằng ngày",
      "Ba đôi thông chặt được một lá 2",
      "Xem video ngắn để nhận thêm xu miễn phí",
  };
  return lines;
}

CreativeRotation::CreativeRotation(std::uint64_t seed)
    : tip_(seed % tipCreatives().size()),
      deal_(seed % dealCreatives().size()),
      feature_(seed % featureCreatives().size()),
      banner_(seed % bannerLines().size()) {}

std::size_t CreativeRotation::next(std::size_t& at, std::size_t count) {
  const std::size_t now = at % count;
  at = (now + 1) % count;
  return now;
}

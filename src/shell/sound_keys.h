#pragma once

#include <array>
#include <string_view>

// The keys the game plays sounds by. Effects are played through SoundManager::OnPlaySound;
// "BG" is the music, which the sound player starts itself.
namespace SoundKey {
inline constexpr std::string_view CLICK = "CLICK";
inline constexpr std::string_view DEAL = "DEAL";
inline constexpr std::string_view TURN = "TURN";
inline constexpr std::string_view SELLECT = "SELLECT";
inline constexpr std::string_view PLAY = "PLAY";
inline constexpr std::string_view BO_QUA = "BO_QUA";
inline constexpr std::string_view CHAY_DI_DAU = "CHAY_DI_DAU";
inline constexpr std::string_view CHAY_DANG_TROI = "CHAY_DANG_TROI";
inline constexpr std::string_view BG = "BG";

// Every key, effects and voice lines first, the music last.
inline constexpr std::array<std::string_view, 9> kAll = {
    CLICK, DEAL, TURN, SELLECT, PLAY, BO_QUA, CHAY_DI_DAU, CHAY_DANG_TROI, BG};
}  // namespace SoundKey

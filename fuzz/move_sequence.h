#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The body of the move fuzzer: bytes become a seeded deal and a sequence of moves by whichever
// seats they name, and the match record is checked after every move. libFuzzer feeds it
// arbitrary bytes; the smoke test feeds it bytes from a seeded generator.
//
// Byte layout: the first 8 bytes seed the deal (little-endian; missing bytes count as 0).
// Every later byte is an operation: its low 4 bits say what (OpKind), its high 4 bits whose
// (modulo 6: the seats "One" to "Four", the seat whose turn it is, or a name not at the
// table). Some operations read further bytes, as noted. Reading past the end yields 0.
namespace fuzz {

enum class OpKind : std::uint8_t {
  PlayFromHand = 0,    // + 2 bytes: a mask over the seat's hand picks the cards (kinds 0-3)
  PlayRawBytes = 4,    // + 1 byte n (mod 14), + n bytes sent as the move, whatever they hold
  Pass = 5,            // kinds 5-6
  BotMove = 7,         // kinds 7-12: the bot moves for the seat named
  PlayNothing = 13,    // a play (not a pass) of no card
  NewDeal = 14,        // a new match starts, even in the middle of one
  TakeOutOfPlay = 15,  // the new-game operation takes the record out of any match
};

inline constexpr std::size_t kSeedBytes = 8;
inline constexpr std::size_t kMaxOperations = 4096;
inline constexpr int kSeatSelectors = 6;
inline constexpr int kWhoseTurn = 4;
inline constexpr int kNobody = 5;

// Makes one operation byte.
constexpr std::uint8_t opByte(std::uint8_t kind, int selector) {
  return static_cast<std::uint8_t>((kind & 0x0F) | ((selector % kSeatSelectors) << 4));
}

// A check is skipped after a move that left everything it reads as the last check found it.
// The record's moves and the listener's plays are known unchanged by their change counts:
// Trusted takes the counts' word (the fuzzer, for speed); Verified also keeps copies of both
// lists and reports a list that changed while its count did not (the test suite).
enum class Skips : std::uint8_t { Trusted, Verified };

// Plays the sequence; none when every check held, otherwise what broke first and after which
// operation.
std::optional<std::string> runMoveSequence(std::span<const std::uint8_t> data,
                                           Skips skips = Skips::Trusted);

}  // namespace fuzz

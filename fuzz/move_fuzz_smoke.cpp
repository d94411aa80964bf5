// A short, repeatable run of the move fuzzer's body for the test suite: byte strings from a
// seeded generator, shaped like what the fuzzer learns to send (mostly moves by the seat whose
// turn it is, some by others, now and then a new deal), so that matches really play out.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "fuzz/move_sequence.h"

namespace {

constexpr std::uint64_t kGeneratorSeed = 20261223;

std::vector<std::uint8_t> generate(Random& random) {
  using fuzz::opByte;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < fuzz::kSeedBytes; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(random.range(0, 256)));
  }
  auto byte = [&] { return static_cast<std::uint8_t>(random.range(0, 256)); };
  const int operations = random.range(10, 400);
  for (int i = 0; i < operations; ++i) {
    const int roll = random.range(0, 1000);
    if (roll < 560) {
      bytes.push_back(opByte(7, fuzz::kWhoseTurn));  // the bot moves for the seat to move
    } else if (roll < 700) {
      bytes.push_back(opByte(0, fuzz::kWhoseTurn));
      bytes.push_back(byte());
      bytes.push_back(byte());
    } else if (roll < 780) {
      bytes.push_back(opByte(5, fuzz::kWhoseTurn));
    } else if (roll < 900) {
      // Any move by anyone; deals and take-outs are left to their own rarer branches.
      std::uint8_t any = byte();
      if ((any & 0x0F) >= 14) any = opByte(7, any >> 4);
      bytes.push_back(any);
    } else if (roll < 990) {
      bytes.push_back(opByte(4, random.range(0, fuzz::kSeatSelectors)));
      const int count = random.range(0, 14);
      bytes.push_back(static_cast<std::uint8_t>(count));
      for (int k = 0; k < count; ++k) bytes.push_back(byte());
    } else if (roll < 996) {
      bytes.push_back(opByte(14, 0));  // a new deal
    } else {
      bytes.push_back(opByte(15, 0));  // the new-game operation
    }
  }
  return bytes;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[3];
  for (std::uint8_t value : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", value);
    text += digits;
  }
  return text;
}

// Writes sequences 0 to count - 1 as files seq-N into `folder`, as a starting corpus that
// already reaches the end of matches.
int writeCorpus(const std::filesystem::path& folder, long count) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return EXIT_FAILURE;
  }
  for (long i = 0; i < count; ++i) {
    Random random(kGeneratorSeed + static_cast<std::uint64_t>(i));
    const std::vector<std::uint8_t> input = generate(random);
    const std::filesystem::path file = folder / ("seq-" + std::to_string(i));
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()),
              static_cast<std::streamsize>(input.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return EXIT_FAILURE;
    }
  }
  std::printf("wrote %ld move sequences to %s\n", count, folder.c_str());
  return EXIT_SUCCESS;
}

}  // namespace

// move_fuzz_smoke [FIRST [COUNT]]: checks sequences FIRST to FIRST + COUNT - 1. Each sequence
// has a generator of its own, so a range gives the same bytes however the run is split.
// move_fuzz_smoke --write-corpus DIR COUNT: writes the first COUNT sequences as files instead.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-corpus") {
    return writeCorpus(argv[2], std::atol(argv[3]));
  }
  const long first = argc > 1 ? std::atol(argv[1]) : 0;
  const long count = argc > 2 ? std::atol(argv[2]) : 3000;
  if (first < 0 || count < 0) {
    std::fprintf(stderr, "usage: move_fuzz_smoke [FIRST [COUNT]] | --write-corpus DIR COUNT\n");
    return EXIT_FAILURE;
  }
  logging::setLevel(logging::Level::Off);
  for (long i = first; i < first + count; ++i) {
    Random random(kGeneratorSeed + static_cast<std::uint64_t>(i));
    const std::vector<std::uint8_t> input = generate(random);
    if (const auto wrong = fuzz::runMoveSequence(input, fuzz::Skips::Verified)) {
      std::fprintf(stderr, "move sequence %ld broke a check: %s\ninput: %s\n", i, wrong->c_str(),
                   hex(input).c_str());
      return EXIT_FAILURE;
    }
  }
  std::printf("move sequences %ld to %ld: every check held\n", first, first + count - 1);
  return EXIT_SUCCESS;
}

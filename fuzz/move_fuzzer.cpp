// libFuzzer entry: any input is a deal and a move sequence; a broken check aborts so that the
// fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "fuzz/move_sequence.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  logging::setLevel(logging::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto wrong = fuzz::runMoveSequence({data, size})) {
    std::fprintf(stderr, "move_fuzzer: %s\n", wrong->c_str());
    std::abort();
  }
  return 0;
}

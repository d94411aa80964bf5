#pragma once

#include <cstdint>

// The version of the game's painters (the cards, the GUI kit): the picture cache in the data
// folder keys on it, so pictures painted by other painters are never shown. It is a checksum of
// every picture they paint, which the test PaintersVersion.IsTheChecksumOfWhatThePaintersPaint
// recomputes: a change to any painter's output fails that test until this is set to the new
// value it prints, and so can never leave old pictures in use.
inline constexpr std::uint64_t kPaintersVersion = 0x5C6F0D46ECA5BE17;

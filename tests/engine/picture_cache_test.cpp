// The picture cache's file: what is kept comes back byte for byte, and a file that is cut
// short, has a flipped byte, was made for another key or cannot be read is never trusted: its
// pictures are painted again (one line saying why, no error) and the file is written anew.
#include "engine/picture_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kKey = 0x1234;

// A picture whose bytes differ from any other's of the same size.
std::vector<std::uint8_t> picture(int width, int height, int seed) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(seed) * 97) % 251);
  }
  return bytes;
}

struct Stored {
  std::string name;
  int width, height, seed;
};
const std::vector<Stored> kPictures = {{"Card/c3", 20, 28, 1}, {"GUI/Panel/Dialog", 33, 17, 2}};

// A run that paints `pictures`: what is not in the cache is kept, then the file is finished.
// Returns how many were read from the cache and right.
int runWith(const fs::path& file, std::uint64_t key, const std::vector<Stored>& pictures) {
  PictureCache cache(file, key);
  int readRight = 0;
  for (const Stored& p : pictures) {
    const std::vector<std::uint8_t> painted = picture(p.width, p.height, p.seed);
    std::vector<std::uint8_t> pixels(painted.size());
    if (cache.read(p.name, p.width, p.height, pixels)) {
      EXPECT_EQ(pixels, painted) << p.name << " read back other bytes";
      if (pixels == painted) ++readRight;
    } else {
      cache.keep(p.name, p.width, p.height, painted);
    }
  }
  cache.startWriting();
  EXPECT_TRUE(cache.finish());
  return readRight;
}

std::vector<char> fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(PictureCache, WhatIsKeptIsReadBackByteForByteOnTheNextRunAndOnlyAtItsSize) {
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  EXPECT_EQ(runWith(file, kKey, kPictures), 0) << "an empty cache";
  EXPECT_EQ(runWith(file, kKey, kPictures), 2);

  PictureCache cache(file, kKey);
  std::vector<std::uint8_t> pixels(20 * 29 * 4);
  EXPECT_FALSE(cache.read("Card/c3", 20, 29, pixels)) << "another size is another picture";
  EXPECT_FALSE(cache.read("Card/c4", 20, 28, std::span(pixels).first(20 * 28 * 4)));
  EXPECT_EQ(cache.picturesRead(), 0);
}

// Kept before writing starts with a way to paint it again, a picture waits as that alone (no
// copy): it is painted again only once writing has started, within the frame's budget and once
// the writer has written the one before, and the file is not finished while any still waits.
TEST(PictureCache, PicturesKeptAsRepaintsArePaintedAgainOnlyWhenWrittenAFewAtATime) {
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  {
    PictureCache cache(file, kKey);
    std::vector<int> repainted;
    for (int seed = 0; seed < 3; ++seed) {
      const std::vector<std::uint8_t> painted = picture(8, 6, seed);
      cache.keep("Card/c" + std::to_string(seed + 3), 8, 6, painted,
                 [&repainted, seed] {
                   repainted.push_back(seed);
                   return picture(8, 6, seed);
                 });
    }
    EXPECT_FALSE(cache.writeWaiting(1e9)) << "nothing is written before writing starts";
    EXPECT_TRUE(repainted.empty());
    cache.startWriting();
    EXPECT_TRUE(repainted.empty()) << "starting to write paints nothing by itself";
    EXPECT_FALSE(cache.writeWaiting(0)) << "a frame with no time left still writes one";
    EXPECT_EQ(repainted, std::vector<int>{0});
    cache.finishWhenQuiet(0);
    cache.finishWhenQuiet(100);
    EXPECT_FALSE(fs::exists(file)) << "not finished while pictures wait";
    // One at a time: each once the writer has written the one before.
    for (int frame = 0; frame < 1000000 && !cache.writeWaiting(1e9); ++frame) {
      std::this_thread::yield();
    }
    EXPECT_EQ(repainted, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(cache.finish());
  }
  PictureCache next(file, kKey);
  for (int seed = 0; seed < 3; ++seed) {
    std::vector<std::uint8_t> pixels(8 * 6 * 4);
    EXPECT_TRUE(next.read("Card/c" + std::to_string(seed + 3), 8, 6, pixels));
    EXPECT_EQ(pixels, picture(8, 6, seed)) << seed;
  }
}

TEST(PictureCache, ADamagedOrForeignFileIsPaintedAgainAndWrittenAnew) {
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> harm;
    const char* why;  // in the line that says the file or a picture is not used
    int stillRead;    // pictures still read right from the harmed file
  };
  const auto flipAt = [](long fromEnd) {
    return [fromEnd](const fs::path& file) {
      std::vector<char> bytes = fileBytes(file);
      const std::size_t at = fromEnd < 0 ? bytes.size() - static_cast<std::size_t>(-fromEnd)
                                         : static_cast<std::size_t>(fromEnd);
      bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
      writeBytes(file, bytes);
    };
  };
  const std::vector<Damage> damages = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 9); },
       "not a picture cache, or cut short", 0},
      {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
       "not a picture cache, or cut short", 0},
      {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }, "cut short", 0},
      {"a flipped byte in the first picture", flipAt(5), "is damaged", 1},
      {"a flipped byte in the index", flipAt(-70), "damaged", 0},
      {"a flipped byte in the trailer", flipAt(-30), "damaged", 0},
      {"a folder in its place",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       "cannot be read", 0},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    const TempDir dir;
    const fs::path file = dir.path() / PictureCache::kFileName;
    runWith(file, kKey, kPictures);
    damage.harm(file);
    {
      logging::Capture log;
      EXPECT_EQ(runWith(file, kKey, kPictures), damage.stillRead);
      EXPECT_TRUE(log.contains(damage.why)) << "no line saying why";
      for (const logging::Line& line : log.lines()) {
        EXPECT_NE(line.level, logging::Level::Error) << line.text;
      }
    }
    if (fs::is_directory(file)) {
      // A folder cannot be replaced by a file: nothing is kept, the run goes on.
      continue;
    }
    EXPECT_EQ(runWith(file, kKey, kPictures), 2) << "written anew, whole";
  }
}

TEST(PictureCache, AFileForOtherPaintersIsNotUsedAndIsReplaced) {
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  runWith(file, PictureCache::key(1, 100), kPictures);
  {
    logging::Capture log;
    EXPECT_EQ(runWith(file, PictureCache::key(2, 100), kPictures), 0) << "a new painters' version";
    EXPECT_TRUE(log.contains("made by other painters or for another screen scale"));
  }
  EXPECT_EQ(runWith(file, PictureCache::key(2, 125), kPictures), 0) << "another scale";
  EXPECT_EQ(runWith(file, PictureCache::key(2, 125), kPictures), 2);
}

TEST(PictureCache, NothingIsWrittenBeforeWritingStartsAndOldPicturesAreCarriedOver) {
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  runWith(file, kKey, {kPictures[0]});
  {
    PictureCache cache(file, kKey);
    const std::vector<std::uint8_t> second = picture(33, 17, 2);
    cache.keep(kPictures[1].name, 33, 17, second);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path());
    EXPECT_EQ(files, std::vector<fs::path>{file}) << "a file was written before the first frame";
    cache.startWriting();
    EXPECT_TRUE(cache.finish());
    EXPECT_EQ(cache.entries().size(), 2u) << "the picture not drawn this run is carried over";
  }
  EXPECT_EQ(runWith(file, kKey, kPictures), 2);
}

// A run that ends while its writer is in the middle of a step (a quit while a slow disk holds
// the writer): the file in place is the old one, byte for byte, nothing unfinished is left beside
// it, and the next start reads every picture the old file holds, with no warning. A run whose
// writer got through leaves the whole new file.
TEST(PictureCache, ARunEndedInTheMiddleOfWritingLeavesTheOldFileOrTheWholeNewOne) {
  using Step = PictureCache::Step;
  struct Case {
    const char* what;
    bool stopped;
    Step step;
    int time;  // the writer is stopped the time-th time it reaches `step`
  };
  const std::vector<Case> cases = {
      {"before the first picture", true, Step::Picture, 1},
      {"between two pictures", true, Step::Picture, 2},
      {"before the index and the carried-over picture", true, Step::Index, 1},
      {"with the file whole but not in place", true, Step::Rename, 1},
      {"not stopped", false, Step::Rename, 1},
  };
  const std::vector<Stored> all = {kPictures[0], kPictures[1], {"GUI/Badge/Vip", 9, 9, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    const fs::path file = dir.path() / PictureCache::kFileName;
    fs::path unfinished = file;
    unfinished += ".new";
    runWith(file, kKey, {all[0]});
    const std::vector<char> old = fileBytes(file);
    // What a run killed while writing leaves: a cut file beside the old one, never read.
    writeBytes(unfinished, std::vector<char>(old.begin(), old.begin() + 100));
    {
      PictureCache cache(file, kKey);
      std::atomic<bool> reached{false};
      int times = 0;
      cache.onWriterStep([&](Step step, const std::atomic<bool>& stopping) {
        if (!c.stopped || step != c.step || ++times != c.time) return;
        reached = true;
        while (!stopping) std::this_thread::yield();
      });
      for (std::size_t i = 1; i < all.size(); ++i) {
        cache.keep(all[i].name, all[i].width, all[i].height,
                   picture(all[i].width, all[i].height, all[i].seed));
      }
      cache.startWriting();
      cache.finishWhenQuiet(0);
      cache.finishWhenQuiet(100);  // quiet: the writer is to complete the file
      if (c.stopped) {
        while (!reached) std::this_thread::yield();
        cache.close(0);
      } else {
        cache.close(1e9);
      }
    }
    EXPECT_FALSE(fs::exists(unfinished));
    if (c.stopped) {
      EXPECT_EQ(fileBytes(file), old) << "the old file changed";
    }
    logging::Capture log;
    EXPECT_EQ(runWith(file, kKey, all), c.stopped ? 1 : 3);
    for (const logging::Line& line : log.lines()) {
      EXPECT_EQ(line.level, logging::Level::Info) << line.text;
    }
    EXPECT_EQ(runWith(file, kKey, all), 3) << "written whole by the next run";
  }
}

// The frame's thread never waits for the writer, and a slow disk costs no memory: with the
// writer held (a disk that does not answer), keeping and writing return at once, the writer holds
// one picture, and the others wait as how to paint them again, painted once the writer is free;
// a big one, even with the writer free, only at the end of the run.
TEST(PictureCache, AHeldWriterHoldsNoFrameAndOnlyOnePicture) {
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  constexpr int kBig = 600;  // 1.4 MB: more than is ever copied
  static_assert(std::size_t{kBig} * kBig * 4 > PictureCache::kCopyBytes);
  const std::vector<Stored> pictures = {
      {"Ads/Panel/Tip", kBig, kBig, 0}, {"Card/c3", 20, 28, 1}, {"Card/c4", 20, 28, 2},
      {"Card/c5", 20, 28, 3}};
  std::atomic<bool> held{true};
  {
    PictureCache cache(file, kKey);
    cache.onWriterStep([&](PictureCache::Step, const std::atomic<bool>& stopping) {
      while (held && !stopping) std::this_thread::yield();
    });
    cache.startWriting();
    std::vector<int> repainted;
    for (const Stored& p : pictures) {
      cache.keep(p.name, p.width, p.height, picture(p.width, p.height, p.seed),
                 [&repainted, p] {
                   repainted.push_back(p.seed);
                   return picture(p.width, p.height, p.seed);
                 });
    }
    EXPECT_TRUE(repainted.empty());
    EXPECT_FALSE(cache.writeWaiting(1e9)) << "painted again while the writer was busy";
    EXPECT_TRUE(repainted.empty());
    held = false;
    for (int frame = 0; frame < 1000000 && !cache.writeWaiting(1e9); ++frame) {
      std::this_thread::yield();
    }
    EXPECT_EQ(repainted, (std::vector<int>{2, 3})) << "the first card was copied";
    EXPECT_TRUE(cache.finish());
    EXPECT_EQ(repainted, (std::vector<int>{2, 3, 0}));
  }
  PictureCache next(file, kKey);
  for (const Stored& p : pictures) {
    std::vector<std::uint8_t> pixels(std::size_t{4} * p.width * p.height);
    EXPECT_TRUE(next.read(p.name, p.width, p.height, pixels)) << p.name;
    EXPECT_EQ(pixels, picture(p.width, p.height, p.seed)) << p.name;
  }
}

TEST(PictureCache, HoldsNoMoreThanItsBound) {
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  {
    PictureCache cache(file, kKey, 20 * 28 * 4 + 100);
    logging::Capture log;
    for (const Stored& p : kPictures) {
      cache.keep(p.name, p.width, p.height, picture(p.width, p.height, p.seed));
    }
    cache.startWriting();
    EXPECT_TRUE(cache.finish());
    EXPECT_TRUE(log.contains("is full"));
  }
  PictureCache cache(file, kKey);
  ASSERT_EQ(cache.entries().size(), 1u);
  EXPECT_EQ(cache.entries()[0].name, kPictures[0].name);
  EXPECT_LE(fs::file_size(file), 20u * 28 * 4 + 100 + 200);
}

TEST(PictureCache, TheChecksumSeesAnySingleFlippedBit) {
  std::vector<std::uint8_t> bytes = picture(7, 5, 3);  // 140 bytes: the lanes and the tail
  const std::uint64_t whole = PictureCache::checksum(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      bytes[i] ^= static_cast<std::uint8_t>(1 << bit);
      EXPECT_NE(PictureCache::checksum(bytes), whole) << "byte " << i << " bit " << bit;
      bytes[i] ^= static_cast<std::uint8_t>(1 << bit);
    }
  }
  EXPECT_NE(PictureCache::checksum(std::span(bytes).first(139)), whole) << "a byte less";
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Painted pictures kept between runs in one file of the data folder, so that a start reads the
// pixels of its cards and GUI pieces instead of painting them again. Pixels are stored raw (RGBA,
// as painted, before any smaller level is made), each picture with a checksum; reading them back
// costs a copy and a checksum, far less than painting.
//
// A picture is found by its name (the sprite's resource path) and its size, in a file made for
// one `key`: the painters' version and whatever else the pixels depend on (the screen scale, the
// font renderer's version). Nothing in the file is trusted: a file cut short, with a flipped
// byte, made for another key or unreadable is not used (one log line saying why, never an
// error), a damaged picture is painted again, and the file is written anew.
//
// Writing never delays the first frame, nor makes it bigger: a picture kept before
// `startWriting` with a way to paint it again waits as that alone (no copy of its pixels is held
// while the first frame is at its peak), and `writeWaiting` paints and writes those a few at a
// time on later frames; after `startWriting` each new picture is appended to a temporary file at
// once, and `finish` completes that file
// (the pictures of the old file still valid are carried over) and renames it over the old one,
// so a reader sees the old file or the new one, whole. The file holds at most `maxBytes` of
// pixels. Integers are stored little-endian.
class PictureCache {
 public:
  static constexpr const char* kFileName = "pictures.cache";
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

  // A key for a file from the parts it depends on.
  static std::uint64_t key(std::uint64_t paintersVersion, std::uint64_t other);
  // The checksum the file uses (64 bits, not cryptographic: it finds damage, not tampering).
  static std::uint64_t checksum(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);

  // Reads the file's index (not its pixels); a missing or unusable file leaves the cache empty.
  PictureCache(std::filesystem::path file, std::uint64_t key,
               std::size_t maxBytes = kDefaultMaxBytes);
  // Finishes the file (`finish`).
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Fills `pixels` (width x height x 4 bytes) with the stored picture: false when none of that
  // name and size is stored, or it is damaged (which is logged, and it is not read again).
  bool read(std::string_view name, int width, int height, std::span<std::uint8_t> pixels);
  // Paints a kept picture again and hands over its pixels (width x height x 4 bytes), exactly
  // as they were.
  using Repaint = std::function<std::vector<std::uint8_t>()>;
  // Keeps a freshly painted picture for the next run. Before writing starts, a picture with a
  // `repaint` waits as that, one without as a copy of its pixels.
  void keep(std::string_view name, int width, int height, std::span<const std::uint8_t> pixels,
            Repaint repaint = {});
  // From now on pictures are written as they are kept (the copies waiting first).
  void startWriting();
  // Once writing has started: paints again and writes the pictures waiting as a repaint, until
  // `budgetMs` have passed (one at least); true when none is left. The game calls it every frame.
  bool writeWaiting(double budgetMs);
  // Completes the new file and puts it in place of the old one, when anything was kept since
  // the last time; false (and a warning) when it cannot be written. Reading goes on from the
  // new file.
  bool finish();
  // `finish`, once `quietSeconds` have passed since the last picture was kept (`now` in
  // seconds on any steady clock), when no picture of the old file has to be carried over (that
  // copy waits for the end of the run): the game calls it every frame.
  void finishWhenQuiet(double now, double quietSeconds = 2);

  // What the file holds: each picture's name, size and checksum, in name order.
  struct Entry {
    std::string name;
    int width = 0, height = 0;
    std::uint64_t offset = 0;
    std::uint64_t checksum = 0;
    bool damaged = false;
  };
  std::vector<Entry> entries() const;
  int picturesRead() const { return read_; }
  int picturesKept() const { return kept_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Waiting {
    std::string name;
    int width, height;
    std::vector<std::uint8_t> pixels;  // empty when `repaint` makes them
    Repaint repaint;
  };
  void load();
  bool append(std::string_view name, int width, int height, std::span<const std::uint8_t> pixels,
              std::uint64_t checksum);
  bool writeIndexAndTrailer();
  void abandonWriting(const std::string& why);

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  std::uint64_t key_;
  std::size_t maxBytes_;

  std::map<std::string, Entry, std::less<>> entries_;  // of the file in place
  std::ifstream in_;

  bool writing_ = false;
  bool refused_ = false;  // writing failed once: nothing more is written this run
  bool fullReported_ = false;
  std::vector<Waiting> waiting_;
  std::ofstream out_;
  std::vector<Entry> written_;  // in the temporary file
  std::uint64_t writtenBytes_ = 0;
  double lastKept_ = -1;  // set by finishWhenQuiet's clock, -1 until then
  bool keptSinceQuiet_ = false;
  int read_ = 0, kept_ = 0;
};

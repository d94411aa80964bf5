#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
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
// Writing never delays the first frame, nor makes it bigger, and never waits on the disk: a
// picture kept before `startWriting` with a way to paint it again waits as that alone (no copy of
// its pixels is held while the first frame is at its peak), and `writeWaiting` paints those again
// a few at a time on later frames. Painted pixels are handed to a writer thread of the cache's
// own, which appends them to a temporary file; `finish` has it complete that file (the pictures
// of the old file still valid are carried over) and rename it over the old one, so a reader sees
// the old file or the new one, whole. The writer is handed one picture at a time, and only when
// it has written the one before: while it waits on the disk, pictures wait as how to paint them
// again, so a slow disk costs no memory. A picture bigger than `kCopyBytes` (a dialog's panel, an
// advert's) is painted again for the writer at the end of the run only, once the renderer has
// let go of its textures, so that painting it twice never adds to the run's peak; a new file
// that carries such a picture over from the old one is completed then too. A run that ends
// while the writer is still busy gives it `kQuitWaitSeconds`; past that the writer stops and
// removes its unfinished file, and the old file stays as it was. The file holds at most
// `maxBytes` of pixels. Integers are stored little-endian.
class PictureCache {
 public:
  static constexpr const char* kFileName = "pictures.cache";
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;
  // A picture kept once writing has started is copied for the writer only when the writer has
  // nothing left to write and the picture is at most this big; otherwise it waits as how to
  // paint it again.
  static constexpr std::size_t kCopyBytes = std::size_t{1} << 20;
  // How long the end of a run waits for the writer before it stops it.
  static constexpr double kQuitWaitSeconds = 3;

  // A key for a file from the parts it depends on.
  static std::uint64_t key(std::uint64_t paintersVersion, std::uint64_t other);
  // The checksum the file uses (64 bits, not cryptographic: it finds damage, not tampering).
  static std::uint64_t checksum(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);

  // Reads the file's index (not its pixels); a missing or unusable file leaves the cache empty.
  PictureCache(std::filesystem::path file, std::uint64_t key,
               std::size_t maxBytes = kDefaultMaxBytes);
  // Ends the run (`close(kQuitWaitSeconds)`).
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Fills `pixels` (width x height x 4 bytes) with the stored picture: false when none of that
  // name and size is stored, or it is damaged (which is logged, and it is not read again).
  bool read(std::string_view name, int width, int height, std::span<std::uint8_t> pixels);
  // Whether a picture of that name and size is stored and not known to be damaged.
  bool holds(std::string_view name, int width, int height) const;
  // Paints a kept picture again and hands over its pixels (width x height x 4 bytes), exactly
  // as they were.
  using Repaint = std::function<std::vector<std::uint8_t>()>;
  // Keeps a freshly painted picture for the next run. Before writing starts, a picture with a
  // `repaint` waits as that, one without as a copy of its pixels. `pixels` may be empty when
  // `repaint` is given (a picture painted a band at a time, never whole): it waits as that.
  void keep(std::string_view name, int width, int height, std::span<const std::uint8_t> pixels,
            Repaint repaint = {});
  // From now on pictures are written as they are kept (the copies waiting first).
  void startWriting();
  // Once writing has started: paints again the pictures waiting as a repaint and hands them to
  // the writer, each once it has written the one before, until `budgetMs` have passed; true when
  // none is left but those painted at the end of the run. The game calls it every frame.
  bool writeWaiting(double budgetMs);
  // Completes the new file and puts it in place of the old one, when anything was kept since
  // the last time, waiting for the writer however long it takes; false (and a warning) when it
  // cannot be written. Reading goes on from the new file.
  bool finish();
  // Has the writer complete the file, without waiting for it, once `quietSeconds` have passed
  // since the last picture was kept (`now` in seconds on any steady clock), when none waits to be
  // painted before the end of the run and no big picture of the old file has to be carried over;
  // the game calls it every frame. Reading goes on from the new file once it is
  // in place, from the frame that calls this or `writeWaiting` next.
  void finishWhenQuiet(double now, double quietSeconds = 2);
  // Ends the run: the pictures still waiting are painted again and handed over, and the writer
  // completes the file, for at most `seconds` in all; past that it stops where it is and removes
  // its unfinished file (the old one stays as it was). Nothing is read or kept afterwards.
  void close(double seconds);

  // The writer's steps, for tests that end a run in the middle of one: `hook` is called on the
  // writer's thread before each, with the flag `close` raises once its time is up.
  enum class Step { Picture, Index, Rename };
  using StepHook = std::function<void(Step, const std::atomic<bool>& stopping)>;
  void onWriterStep(StepHook hook) { stepHook_ = std::move(hook); }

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
  // What the frame's thread hands to the writer: a picture to append, or the end of the file.
  struct Job {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    bool finishFile = false;
  };
  // Where the old file's reader stands while the writer puts a new file in its place: the
  // reader must be closed first (a file held open cannot be replaced on every system).
  enum class Swap { None, WantsRelease, Released, Replaced };

  void load();
  // Frame's thread.
  void handOver(Job job);
  // The writer has written all it was handed (the frame's thread hands it one picture at a time).
  bool writerIdle();
  // Bigger than `kCopyBytes`: painted again at the end of the run only.
  static bool paintsAtTheEnd(const Waiting& w);
  void serviceWriter();
  void postFinish();
  void startWriter();
  // Writer's thread.
  void writerLoop();
  bool runStep(Step step);
  bool append(std::string_view name, int width, int height, std::span<const std::uint8_t> pixels,
              std::uint64_t checksum);
  bool completeFile();
  bool writeIndexAndTrailer();
  void abandonWriting(const std::string& why);

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  std::uint64_t key_;
  std::size_t maxBytes_;

  // The frame's thread alone.
  std::map<std::string, Entry, std::less<>> entries_;  // of the file in place
  std::ifstream in_;
  bool writing_ = false;
  bool closed_ = false;
  bool fullReported_ = false;
  std::vector<Waiting> waiting_;
  std::set<std::string, std::less<>> handedNames_;  // handed over for the file being written
  std::uint64_t handedBytes_ = 0;
  bool handedSinceFinish_ = false;
  double lastKept_ = -1;  // set by finishWhenQuiet's clock, -1 until then
  bool keptSinceQuiet_ = false;
  int read_ = 0, kept_ = 0;
  StepHook stepHook_;

  // Shared, under `mutex_`.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  int queuedPictures_ = 0;  // in `jobs_` and the one being written
  bool busy_ = false;            // a job is being carried out
  Swap swap_ = Swap::None;
  bool readerClosed_ = false;  // the frame's thread reads nothing until the writer is done
  bool replacedOk_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> refused_{false};  // writing failed once: nothing more is written this run

  // The writer's thread alone.
  std::ofstream out_;
  std::vector<Entry> written_;  // in the temporary file
  std::uint64_t writtenBytes_ = 0;

  std::thread writer_;  // last: it is started after, and joined before, everything above
};

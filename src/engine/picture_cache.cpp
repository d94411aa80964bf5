#include "engine/picture_cache.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <limits>
#include <system_error>

#include "base/log.h"
#include "base/utf8_path.h"

namespace {

// The last 64 bytes of the file: where the index is and what the file was made for.
constexpr std::uint64_t kMagic = 0x31534349504C5400ULL;  // "\0TLPICS1" read little-endian
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kTrailerSize = 64;
constexpr int kMaxSide = 4096;  // no picture of the game is bigger (the backend refuses them)

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;

std::uint64_t rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint64_t mixLane(std::uint64_t lane, std::uint64_t word) {
  return rotl(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return h;
}

std::size_t pixelBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Little-endian fields, written into and read from a byte list.
struct Writer {
  std::vector<std::uint8_t> bytes;
  void u16(std::uint16_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  void text(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  void put(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool failed = false;
  std::uint64_t get(int size) {
    if (at + static_cast<std::size_t>(size) > bytes.size()) {
      failed = true;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    at += static_cast<std::size_t>(size);
    return v;
  }
  std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
  std::uint64_t u64() { return get(8); }
  std::string text(std::size_t size) {
    if (at + size > bytes.size()) {
      failed = true;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes.data() + at), size);
    at += size;
    return s;
  }
};

bool sameSize(const PictureCache::Entry& entry, int width, int height) {
  return entry.width == width && entry.height == height;
}

// Writes big pictures a piece at a time, so that a run ending meanwhile waits one piece at most.
constexpr std::size_t kWritePiece = std::size_t{1} << 20;

using Entries = std::map<std::string, PictureCache::Entry, std::less<>>;

// Reads the trailer and the index of an open file made for `key` into `entries`; on failure
// returns why the file is not used.
std::string readIndex(std::ifstream& in, std::uint64_t key, Entries& entries) {
  entries.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < static_cast<std::streamoff>(kTrailerSize)) return "cut short";
  std::array<std::uint8_t, kTrailerSize> trailerBytes{};
  in.seekg(size - static_cast<std::streamoff>(kTrailerSize));
  if (!in.read(reinterpret_cast<char*>(trailerBytes.data()), kTrailerSize)) {
    return "cannot be read";
  }
  Reader trailer{trailerBytes};
  const std::uint64_t magic = trailer.u64();
  const std::uint32_t format = trailer.u32();
  trailer.u32();  // reserved
  const std::uint64_t fileKey = trailer.u64();
  const std::uint64_t indexOffset = trailer.u64();
  const std::uint64_t indexSize = trailer.u64();
  const std::uint64_t indexChecksum = trailer.u64();
  const std::uint64_t count = trailer.u64();
  const std::uint64_t trailerChecksum = trailer.u64();
  if (magic != kMagic) return "not a picture cache, or cut short";
  if (trailerChecksum != PictureCache::checksum(std::span(trailerBytes).first(kTrailerSize - 8))) {
    return "damaged";
  }
  if (format != kFormat) return "another format";
  if (fileKey != key) return "made by other painters or for another screen scale";
  const auto fileSize = static_cast<std::uint64_t>(size);
  if (indexOffset > fileSize || indexSize > fileSize ||
      indexOffset + indexSize + kTrailerSize != fileSize) {
    return "damaged";
  }
  std::vector<std::uint8_t> indexBytes(indexSize);
  in.seekg(static_cast<std::streamoff>(indexOffset));
  if (!in.read(reinterpret_cast<char*>(indexBytes.data()),
               static_cast<std::streamsize>(indexSize))) {
    return "cannot be read";
  }
  if (PictureCache::checksum(indexBytes) != indexChecksum) return "damaged";
  Reader index{indexBytes};
  for (std::uint64_t i = 0; i < count; ++i) {
    PictureCache::Entry entry;
    entry.name = index.text(index.u16());
    entry.width = static_cast<int>(index.u32());
    entry.height = static_cast<int>(index.u32());
    entry.offset = index.u64();
    entry.checksum = index.u64();
    if (index.failed || entry.width <= 0 || entry.height <= 0 || entry.width > kMaxSide ||
        entry.height > kMaxSide || entry.offset > indexOffset ||
        pixelBytes(entry.width, entry.height) > indexOffset - entry.offset) {
      entries.clear();
      return "damaged";
    }
    std::string name = entry.name;
    entries.insert_or_assign(std::move(name), std::move(entry));
  }
  if (index.at != indexBytes.size()) {
    entries.clear();
    return "damaged";
  }
  return {};
}

}  // namespace

std::uint64_t PictureCache::checksum(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
  // Four lanes of 8 bytes each step, so the multiplications run side by side: several GB a
  // second, so that checking a picture costs a small part of reading it.
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  std::uint64_t h;
  if (left >= 32) {
    std::array<std::uint64_t, 4> lanes = {seed + kPrime1 + kPrime2, seed + kPrime2, seed,
                                          seed - kPrime1};
    while (left >= 32) {
      for (int i = 0; i < 4; ++i) lanes[i] = mixLane(lanes[i], load64(p + 8 * i));
      p += 32;
      left -= 32;
    }
    h = rotl(lanes[0], 1) + rotl(lanes[1], 7) + rotl(lanes[2], 12) + rotl(lanes[3], 18);
    for (std::uint64_t lane : lanes) h = (h ^ mixLane(0, lane)) * kPrime1 + kPrime3;
  } else {
    h = seed + kPrime3;
  }
  h += bytes.size();
  while (left >= 8) {
    h = rotl(h ^ mixLane(0, load64(p)), 27) * kPrime1 + kPrime3;
    p += 8;
    left -= 8;
  }
  while (left > 0) {
    h = rotl(h ^ (*p * kPrime3), 11) * kPrime1;
    ++p;
    --left;
  }
  return avalanche(h);
}

std::uint64_t PictureCache::key(std::uint64_t paintersVersion, std::uint64_t other) {
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(paintersVersion >> (8 * i));
    bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(other >> (8 * i));
  }
  return checksum(bytes);
}

PictureCache::PictureCache(std::filesystem::path file, std::uint64_t key, std::size_t maxBytes)
    : file_(std::move(file)), key_(key), maxBytes_(maxBytes) {
  temporary_ = file_;
  temporary_ += ".new";
  load();
}

PictureCache::~PictureCache() { close(kQuitWaitSeconds); }

// Reads the trailer and the index; the pixels stay in the file until asked for.
void PictureCache::load() {
  entries_.clear();
  in_.close();
  in_.clear();
  const std::string shown = utf8Path(file_);
  std::error_code failure;
  if (!std::filesystem::exists(file_, failure)) {
    logging::info("picture cache \"{}\": none yet; the pictures are painted and kept there", shown);
    return;
  }
  in_.open(file_, std::ios::binary);
  const std::string why = in_ ? readIndex(in_, key_, entries_) : "cannot be read";
  if (!why.empty()) {
    logging::warning(
        "picture cache \"{}\" not used ({}); its pictures are painted again and it is "
        "written anew",
        shown, why);
    entries_.clear();
    in_.close();
    return;
  }
  logging::info("picture cache \"{}\": {} pictures", shown, entries_.size());
}

bool PictureCache::read(std::string_view name, int width, int height,
                        std::span<std::uint8_t> pixels) {
  auto found = entries_.find(name);
  if (found == entries_.end()) return false;
  Entry& entry = found->second;
  if (entry.damaged || !sameSize(entry, width, height) ||
      pixels.size() != pixelBytes(width, height) || !in_.is_open()) {
    return false;
  }
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(entry.offset));
  const bool whole = static_cast<bool>(in_.read(reinterpret_cast<char*>(pixels.data()),
                                                static_cast<std::streamsize>(pixels.size())));
  if (!whole || checksum(pixels) != entry.checksum) {
    logging::warning("picture cache \"{}\": the picture \"{}\" is damaged; it is painted again",
                     utf8Path(file_), name);
    entry.damaged = true;
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    return false;
  }
  ++read_;
  return true;
}

bool PictureCache::holds(std::string_view name, int width, int height) const {
  const auto found = entries_.find(name);
  return found != entries_.end() && !found->second.damaged &&
         sameSize(found->second, width, height);
}

void PictureCache::keep(std::string_view name, int width, int height,
                        std::span<const std::uint8_t> pixels, Repaint repaint) {
  if (closed_ || refused_ || name.empty() || name.size() > 0xFFFF || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide ||
      (pixels.size() != pixelBytes(width, height) && !(pixels.empty() && repaint))) {
    return;
  }
  // A picture painted again for a smaller level is kept once.
  const auto sameName = [name](const Waiting& w) { return w.name == name; };
  if (handedNames_.contains(name) || std::any_of(waiting_.begin(), waiting_.end(), sameName)) {
    return;
  }
  std::uint64_t waitingBytes = 0;
  for (const Waiting& w : waiting_) waitingBytes += pixelBytes(w.width, w.height);
  if (handedBytes_ + waitingBytes + pixelBytes(width, height) > maxBytes_) {
    if (!fullReported_) {
      logging::info("picture cache \"{}\" is full ({} MB); \"{}\" and later pictures are not kept",
                    utf8Path(file_), maxBytes_ >> 20, name);
      fullReported_ = true;
    }
    return;
  }
  ++kept_;
  keptSinceQuiet_ = true;
  // Handed over at once as a copy when the writer is free and the copy small; otherwise (and
  // always before writing starts) it waits, as how to paint it again, for a frame when the
  // writer is free: a big picture is never copied while its canvas and texture are both held.
  if (writing_ && (!repaint || (!pixels.empty() && pixels.size() <= kCopyBytes && writerIdle()))) {
    handOver({std::string(name), width, height, {pixels.begin(), pixels.end()}, false});
  } else if (repaint) {
    waiting_.push_back({std::string(name), width, height, {}, std::move(repaint)});
  } else {
    waiting_.push_back({std::string(name), width, height, {pixels.begin(), pixels.end()}, {}});
  }
}

void PictureCache::startWriting() {
  if (writing_ || closed_) return;
  writing_ = true;
  std::vector<Waiting> repaints;
  for (Waiting& w : waiting_) {
    if (w.repaint) {
      repaints.push_back(std::move(w));
    } else {
      handOver({std::move(w.name), w.width, w.height, std::move(w.pixels), false});
    }
  }
  waiting_ = std::move(repaints);
}

bool PictureCache::writerIdle() {
  const std::lock_guard lock(mutex_);
  return queuedPictures_ == 0;
}

void PictureCache::handOver(Job job) {
  if (refused_) return;
  if (!job.finishFile) {
    handedNames_.insert(job.name);
    handedBytes_ += job.pixels.size();
    handedSinceFinish_ = true;
  }
  startWriter();
  {
    const std::lock_guard lock(mutex_);
    if (!job.finishFile) ++queuedPictures_;
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void PictureCache::startWriter() {
  if (writer_.joinable() || refused_) return;
  try {
    writer_ = std::thread([this] { writerLoop(); });
  } catch (const std::system_error& failure) {
    logging::warning("picture cache \"{}\": no writer ({}); the pictures of this run are not kept",
                     utf8Path(file_), failure.what());
    refused_ = true;
  }
}

void PictureCache::postFinish() {
  if (!handedSinceFinish_) return;
  handedSinceFinish_ = false;
  handedNames_.clear();
  handedBytes_ = 0;
  handOver({{}, 0, 0, {}, true});
}

// The frame's side of replacing the file: the reader is let go when the writer asks, and the new
// file is read once it is in place.
void PictureCache::serviceWriter() {
  Swap swap;
  {
    const std::lock_guard lock(mutex_);
    swap = swap_;
  }
  if (swap == Swap::WantsRelease) {
    in_.close();
    {
      const std::lock_guard lock(mutex_);
      swap_ = Swap::Released;
    }
    changed_.notify_all();
  } else if (swap == Swap::Replaced) {
    {
      const std::lock_guard lock(mutex_);
      swap_ = Swap::None;
    }
    load();
  }
}

bool PictureCache::paintsAtTheEnd(const Waiting& w) {
  return pixelBytes(w.width, w.height) > kCopyBytes;
}

bool PictureCache::writeWaiting(double budgetMs) {
  const auto paintedNow = [this] {
    return std::all_of(waiting_.begin(), waiting_.end(), paintsAtTheEnd);
  };
  if (closed_) return paintedNow();
  serviceWriter();
  if (!writing_) return waiting_.empty();
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  for (auto w = waiting_.begin(); w != waiting_.end() && !refused_;) {
    if (paintsAtTheEnd(*w)) {
      ++w;
      continue;
    }
    if (!writerIdle()) break;
    std::vector<std::uint8_t> pixels = w->repaint();
    if (pixels.size() == pixelBytes(w->width, w->height)) {
      handOver({std::move(w->name), w->width, w->height, std::move(pixels), false});
    }
    w = waiting_.erase(w);
    if (std::chrono::duration<double, std::milli>(Clock::now() - began).count() >= budgetMs) break;
  }
  return paintedNow();
}

bool PictureCache::finish() {
  if (closed_) return !refused_;
  serviceWriter();
  if (!writing_) return !refused_;
  for (Waiting& w : waiting_) {
    std::vector<std::uint8_t> pixels = w.repaint();
    if (pixels.size() == pixelBytes(w.width, w.height)) {
      handOver({std::move(w.name), w.width, w.height, std::move(pixels), false});
    }
  }
  waiting_.clear();
  keptSinceQuiet_ = false;
  const bool posted = handedSinceFinish_;
  postFinish();
  if (!writer_.joinable()) return !refused_;
  // Nothing is read while the writer replaces the file.
  in_.close();
  bool replaced = false;
  {
    std::unique_lock lock(mutex_);
    readerClosed_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return jobs_.empty() && !busy_; });
    replaced = swap_ == Swap::Replaced && replacedOk_;
    swap_ = Swap::None;
    readerClosed_ = false;
  }
  load();
  return (replaced || !posted) && !refused_;
}

void PictureCache::finishWhenQuiet(double now, double quietSeconds) {
  if (closed_) return;
  serviceWriter();
  const bool waits = !std::all_of(waiting_.begin(), waiting_.end(), paintsAtTheEnd);
  if (keptSinceQuiet_ || lastKept_ < 0 || waits) {
    keptSinceQuiet_ = false;
    lastKept_ = now;
    return;
  }
  // Carrying the old file's pictures over takes a buffer as big as each of them, beside every
  // texture the run holds: a file with a big one waits for the end of the run.
  const bool carriesBig = std::any_of(entries_.begin(), entries_.end(), [](const auto& entry) {
    return !entry.second.damaged &&
           pixelBytes(entry.second.width, entry.second.height) > kCopyBytes;
  });
  if (handedSinceFinish_ && !carriesBig && now - lastKept_ >= quietSeconds) postFinish();
}

void PictureCache::close(double seconds) {
  if (closed_) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  startWriting();
  closed_ = true;
  in_.close();  // read no more: the writer may replace the file at once
  {
    const std::lock_guard lock(mutex_);
    readerClosed_ = true;
  }
  changed_.notify_all();
  // What still waits is painted again while the writer takes it and time is left.
  for (Waiting& w : waiting_) {
    if (refused_ || Clock::now() >= deadline) break;
    {
      std::unique_lock lock(mutex_);
      changed_.wait_until(lock, deadline, [&] { return queuedPictures_ == 0; });
    }
    if (Clock::now() >= deadline) break;
    std::vector<std::uint8_t> pixels = w.repaint();
    if (pixels.size() == pixelBytes(w.width, w.height)) {
      handOver({std::move(w.name), w.width, w.height, std::move(pixels), false});
    }
  }
  waiting_.clear();
  postFinish();
  if (!writer_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, deadline, [&] { return jobs_.empty() && !busy_; });
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

// ---- The writer's thread ----

void PictureCache::writerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    if (job.finishFile) {
      completeFile();
    } else if (runStep(Step::Picture)) {
      append(job.name, job.width, job.height, job.pixels, checksum(job.pixels));
    }
    job.pixels = {};  // let go of the pixels before saying they are written
    {
      const std::lock_guard lock(mutex_);
      if (!job.finishFile) --queuedPictures_;
      busy_ = false;
    }
    changed_.notify_all();
    if (stopping_) break;
  }
  // Stopped, maybe in the middle: an unfinished file goes, the old one stays as it was.
  out_.close();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

// False when the run is ending and the writer must stop.
bool PictureCache::runStep(Step step) {
  if (stepHook_) stepHook_(step, stopping_);
  return !stopping_;
}

bool PictureCache::append(std::string_view name, int width, int height,
                          std::span<const std::uint8_t> pixels, std::uint64_t sum) {
  if (refused_) return false;
  if (!out_.is_open()) {
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    writtenBytes_ = 0;
    written_.clear();
    if (!out_) {
      abandonWriting("cannot be created");
      return false;
    }
  }
  // A picture painted again (its stored copy was damaged) replaces the one written before.
  std::erase_if(written_, [&](const Entry& e) { return e.name == name; });
  Entry entry{std::string(name), width, height, writtenBytes_, sum, false};
  for (std::size_t at = 0; at < pixels.size(); at += kWritePiece) {
    if (stopping_) return false;
    const std::size_t piece = std::min(kWritePiece, pixels.size() - at);
    if (!out_.write(reinterpret_cast<const char*>(pixels.data() + at),
                    static_cast<std::streamsize>(piece))) {
      abandonWriting("cannot be written");
      return false;
    }
  }
  writtenBytes_ += pixels.size();
  written_.push_back(std::move(entry));
  return true;
}

void PictureCache::abandonWriting(const std::string& why) {
  logging::warning("picture cache \"{}\" {}; the pictures of this run are not kept",
                   utf8Path(temporary_), why);
  refused_ = true;
  out_.close();
  written_.clear();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

bool PictureCache::writeIndexAndTrailer() {
  Writer index;
  for (const Entry& e : written_) {
    index.u16(static_cast<std::uint16_t>(e.name.size()));
    index.text(e.name);
    index.u32(static_cast<std::uint32_t>(e.width));
    index.u32(static_cast<std::uint32_t>(e.height));
    index.u64(e.offset);
    index.u64(e.checksum);
  }
  Writer trailer;
  trailer.u64(kMagic);
  trailer.u32(kFormat);
  trailer.u32(0);
  trailer.u64(key_);
  trailer.u64(writtenBytes_);
  trailer.u64(index.bytes.size());
  trailer.u64(checksum(index.bytes));
  trailer.u64(written_.size());
  trailer.u64(checksum(trailer.bytes));
  return static_cast<bool>(out_.write(reinterpret_cast<const char*>(index.bytes.data()),
                                      static_cast<std::streamsize>(index.bytes.size()))) &&
         static_cast<bool>(out_.write(reinterpret_cast<const char*>(trailer.bytes.data()),
                                      static_cast<std::streamsize>(trailer.bytes.size())));
}

// Carries the old file's pictures over, ends the new file and puts it in place of the old one.
bool PictureCache::completeFile() {
  const auto replaced = [this](bool ok) {
    {
      const std::lock_guard lock(mutex_);
      swap_ = Swap::Replaced;
      replacedOk_ = ok;
    }
    changed_.notify_all();
    return ok;
  };
  if (refused_ || !out_.is_open() || written_.empty()) return false;
  if (!runStep(Step::Index)) return false;
  // The old file's pictures not painted again this run are carried over, checked as they go,
  // while they fit. The writer reads the file with a reader of its own.
  std::ifstream old(file_, std::ios::binary);
  Entries oldEntries;
  if (old && !readIndex(old, key_, oldEntries).empty()) oldEntries.clear();
  for (const auto& stored : oldEntries) {
    // Named, not bound: a lambda may not capture a structured binding before C++20 compilers
    // caught up (the web build's clang 14).
    const std::string& name = stored.first;
    const Entry& entry = stored.second;
    const bool again = std::any_of(written_.begin(), written_.end(),
                                   [&](const Entry& e) { return e.name == name; });
    const std::size_t bytes = pixelBytes(entry.width, entry.height);
    if (again || writtenBytes_ + bytes > maxBytes_) continue;
    std::vector<std::uint8_t> pixels(bytes);
    old.clear();
    old.seekg(static_cast<std::streamoff>(entry.offset));
    if (!old.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(bytes)) ||
        checksum(pixels) != entry.checksum) {
      continue;  // damaged: painted again by a later run
    }
    if (!append(name, entry.width, entry.height, pixels, entry.checksum)) return false;
  }
  old.close();
  const std::size_t count = written_.size();
  const std::uint64_t bytes = writtenBytes_;
  if (!writeIndexAndTrailer()) {
    abandonWriting("cannot be written");
    return replaced(false);
  }
  out_.close();
  if (!out_) {
    abandonWriting("cannot be written");
    return replaced(false);
  }
  if (!runStep(Step::Rename)) return false;
  {
    // The frame's reader of the old file lets go first.
    std::unique_lock lock(mutex_);
    if (!readerClosed_) {
      swap_ = Swap::WantsRelease;
      changed_.notify_all();
      changed_.wait(lock, [&] { return swap_ == Swap::Released || readerClosed_ || stopping_; });
    }
    if (stopping_) return false;
  }
  std::error_code failure;
  std::filesystem::rename(temporary_, file_, failure);
  if (failure) {
    // Some systems refuse to rename over a file: the old one goes first.
    std::filesystem::remove(file_, failure);
    std::filesystem::rename(temporary_, file_, failure);
  }
  written_.clear();
  writtenBytes_ = 0;
  if (failure) {
    abandonWriting("cannot replace the old file (" + failure.message() + ")");
    return replaced(false);
  }
  logging::info("picture cache \"{}\": wrote {} pictures, {:.1f} MB", utf8Path(file_), count,
                static_cast<double>(bytes) / (1024 * 1024));
  return replaced(true);
}

std::vector<PictureCache::Entry> PictureCache::entries() const {
  std::vector<Entry> list;
  list.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) list.push_back(entry);
  return list;
}

// The painted pictures kept in the data folder: the painters' version follows what they paint,
// and the program shows the same pixels whether it paints its pictures (no cache, an empty one,
// a damaged one) or reads them back (a warm start). The runs are child processes on SDL's
// offscreen driver with the software renderer, whose pixels are the same on every run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "app/painters_version.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "engine/picture_cache.h"
#include "engine/sdl/sdl_backend.h"
#include "support/child_process.h"
#include "table/card_pictures.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path kProgram = TIENLEN_PROGRAM;
constexpr auto kPatience = 90s;  // a sanitized build paints slowly on a busy machine

void useHeadlessSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
  return text;
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One windowed run on `data` that saves a screenshot to `shot`; its output.
std::string shoot(const fs::path& data, const fs::path& shot,
                  const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--data-dir",   data.string(), "--seed",  "7",
                                   "--screenshot", shot.string(), "--after", "1"};
  args.insert(args.end(), extra.begin(), extra.end());
  const std::string suppressions =
      fs::path(TL_TEST_ASSETS_DIR).parent_path() / "scripts/checks/lsan-system-libraries.supp";
  auto child = ChildProcess::start(
      kProgram, args,
      {{"SDL_VIDEODRIVER", "offscreen"},
       {"SDL_RENDER_DRIVER", "software"},
       {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
       {"SDL_AUDIODRIVER", "dummy"},
       {"LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0"}});
  if (!child) return {};
  const std::optional<ExitStatus> status = child->waitFor(kPatience);
  EXPECT_TRUE(status) << "still running:\n" << child->output();
  if (status) {
    EXPECT_TRUE(status->ok()) << status->describe() << "\n" << child->output();
  }
  EXPECT_EQ(child->output().find("[error]"), std::string::npos) << child->output();
  return child->output();
}

}  // namespace

// Every picture the game paints (the cards in both faces, the GUI kit, the table's and the
// adverts', in both languages) goes into the checksum; a painter that paints other pixels fails here until the version says so.
TEST(PaintersVersion, IsTheChecksumOfWhatThePaintersPaint) {
  useHeadlessSdl();
  const TempDir dir;
  const fs::path file = dir.path() / PictureCache::kFileName;
  SdlBackendOptions window;
  window.assetsDir = TL_TEST_ASSETS_DIR;
  auto backend = SdlBackend::create(window);
  ASSERT_TRUE(backend);
  backend->usePictureCache(file, 0);
  {
    Engine engine(*backend);
    engine.setPrefs(std::make_unique<MemoryPrefs>());
    Options options;
    options.pictureCache = false;  // the backend here has its own
    ASSERT_TRUE(setUpGame(engine, options));
    Sprites& sprites = engine.sprites();
    addFourColourPictures(sprites);  // painted at once when the player turns them on
    while (sprites.paintAhead(60)) {
    }
    // The pictures painted on demand (the adverts') are painted when drawn.
    DrawList all;
    for (const std::string& path : sprites.laterPaths()) {
      DrawImage image;
      image.sprite = sprites.hold(path);
      all.items.push_back(image);
    }
    sprites.paintShown(all);
    for (const std::string& path : sprites.laterPaths()) {
      EXPECT_TRUE(sprites.painted(path)) << path;
      sprites.release(path);
    }
  }
  PictureCache* cache = backend->pictureCache();
  ASSERT_NE(cache, nullptr);
  cache->startWriting();
  ASSERT_TRUE(cache->finish());
  std::vector<std::uint8_t> listing;
  const auto add = [&listing](std::uint64_t v) {
    for (int i = 0; i < 8; ++i) listing.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const std::vector<PictureCache::Entry> entries = cache->entries();
  EXPECT_GT(entries.size(), 53u) << "the cards and the GUI kit";
  for (const PictureCache::Entry& entry : entries) {
    listing.insert(listing.end(), entry.name.begin(), entry.name.end());
    add(static_cast<std::uint64_t>(entry.width));
    add(static_cast<std::uint64_t>(entry.height));
    add(entry.checksum);
  }
  const std::uint64_t painted = PictureCache::checksum(listing);
  EXPECT_EQ(kPaintersVersion, painted)
      << "The painters paint other pictures now: set kPaintersVersion in "
         "src/app/painters_version.h to "
      << hex(painted) << ", so that no player's cache shows the old ones.";
}

// Cold without a cache, the first start on an empty one, a warm start, then a cache cut short
// and one with a flipped byte: the same screen each time, byte for byte.
TEST(PictureCacheRun, EveryStartShowsTheSamePixelsWhetherPaintedOrRead) {
  const TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path file = data / PictureCache::kFileName;
  for (const std::vector<std::string>& scene :
       {std::vector<std::string>{}, std::vector<std::string>{"--scene", "cards"}}) {
    SCOPED_TRACE(scene.empty() ? "the start screen" : "the cards scene");
    fs::remove_all(data);
    const fs::path painted = dir.path() / "painted.png";
    std::vector<std::string> noCache = scene;
    noCache.push_back("--no-picture-cache");
    std::string log = shoot(dir.path() / "other", painted, noCache);
    EXPECT_NE(log.find("pictures: 0 read from the picture cache"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir.path() / "other" / PictureCache::kFileName));
    const std::string expected = fileText(painted);
    ASSERT_FALSE(expected.empty());

    struct Start {
      const char* what;
      void (*before)(const fs::path& file);
      bool reads;  // whether any of its first frame's pictures come from the cache
      const char* says;
    };
    const Start starts[] = {
        {"empty cache", [](const fs::path&) {}, false, "none yet"},
        {"warm", [](const fs::path&) {}, true, "pictures of the first frame: "},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 100); }, false,
         "not a picture cache, or cut short"},
        {"flipped byte",
         [](const fs::path& f) {
           std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
           io.seekg(1000);
           const char c = static_cast<char>(io.get());
           io.seekp(1000);
           io.put(static_cast<char>(c ^ 0x40));
         },
         true, "is damaged; it is painted again"},
        {"warm again", [](const fs::path&) {}, true, "pictures of the first frame: "},
    };
    for (const Start& start : starts) {
      SCOPED_TRACE(start.what);
      if (fs::exists(file)) start.before(file);
      const fs::path shot = dir.path() / "shot.png";
      log = shoot(data, shot, scene);
      EXPECT_TRUE(fileText(shot) == expected) << "other pixels than painted (" << shot << ")";
      EXPECT_NE(log.find(start.says), std::string::npos) << log;
      const bool readAny = log.find("pictures of the first frame: 0 read") == std::string::npos;
      EXPECT_EQ(readAny, start.reads) << log;
      EXPECT_TRUE(fs::exists(file)) << "the cache is written at the latest when the run ends";
    }
  }
}

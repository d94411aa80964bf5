// The sound manager and the sound player on the headless backend, whose voices show what was
// started, at what volume, looping or not, and whether it was stopped.
#include "shell/sound_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/headless/headless_backend.h"
#include "engine/sound_source.h"
#include "shell/sound_base.h"
#include "shell/sound_keys.h"

namespace {

using Voice = HeadlessBackend::Voice;

// Records every mute state it is told, for the listener tests.
class FlagListener : public Behaviour {
 public:
  // One entry per call in the order of the calls, so the length shows how often the listener was
  // told and the values show what.
  std::vector<bool> heard;
  void OnSettingChanged(bool isMute) { heard.push_back(isMute); }
  // Stores the opposite of what it is told, so an entry made through this operation can be told
  // from one made through OnSettingChanged.
  void OnOtherSetting(bool isMute) { heard.push_back(!isMute); }
};

// Builds a scene step by step: clips first, then a manager, then a player, which looks for the
// manager when it is created. Each test places only the objects it needs, as the order and the
// absence of either one are part of what is tested.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests run in processes of their own, often at the same addresses: a folder per process.
    dir_ =
        std::filesystem::temp_directory_path() / ("tl-shell-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The lengths matter to the tests: the music is outlasted by a 150 s wait, while the effects
    // are still sounding a frame after their start.
    music = clip("bg.ogg", 72);
    click = clip("click.ogg", 0.05);
    deal = clip("deal.ogg", 0.12);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The file holds three letters and no sound. Its length comes from setClipDuration, which goes
  // by the path, so the same string has to be given to the backend and to the clip table.
  ClipId clip(const std::string& name, double seconds) {
    const std::string file = (dir_ / name).string();
    std::ofstream(file) << "ogg";
    backend.setClipDuration(file, seconds);
    return engine.clips().addFile(name, file);
  }

  // The scene's manager, placed before any player as the scene does.
  SoundManager& placeManager(bool musicMuted = false, bool effectsMuted = false) {
    SoundManager* made = nullptr;
    // The batch holds back the creation handlers until it ends, so the flags are set before the
    // manager comes to life.
    engine.scene().batch([&] {
      made = &engine.scene().createRoot("SoundManager").add<SoundManager>();
      // The flags read the other way round from their names: true in isMusic or isSound means
      // muted.
      made->isMusic = musicMuted;
      made->isSound = effectsMuted;
    });
    return *made;
  }

  // A player filled in before it is created, as a scene or a prefab build does.
  SoundBase& placePlayer(std::vector<SoundBase::AudioModel> audios) {
    SoundBase* made = nullptr;
    // SoundBase reads its sources and its clip table when it is created. Without the batch its
    // handler would run inside add, before the lines that fill them in.
    engine.scene().batch([&] {
      Node& root = engine.scene().createRoot("Sound");
      SoundSource& musicSource = root.addChild("Music").add<SoundSource>();
      // Half volume for the music and the untouched 1 for the effects, so a voice's volume tells
      // which source it plays on, and 0 means muted.
      musicSource.setVolume(0.5f);
      SoundSource& effectsSource = root.addChild("Effects").add<SoundSource>();
      made = &root.add<SoundBase>();
      made->audioMusic = &musicSource;
      made->audioSound = &effectsSource;
      made->audios = std::move(audios);
    });
    return *made;
  }
  SoundBase& placeStandardPlayer() {
    return placePlayer({{"BG", music}, {"CLICK", click}, {"DEAL", deal}});
  }

  // Gives all voices started for the clip, the stopped ones too, in the order they were started. A
  // restart therefore shows as a second entry after a stopped first one.
  std::vector<const Voice*> voicesOf(ClipId clipId) const {
    std::vector<const Voice*> found;
    for (const Voice& voice : backend.voices()) {
      if (voice.clip == clipId) found.push_back(&voice);
    }
    return found;
  }
  // Asks the backend whether the voice sounds now. A muted voice still counts as playing, so tests
  // of muting look at the volume as well.
  bool playing(const Voice& voice) const { return backend.isPlaying(voice.id); }

  // Declared before the engine, which keeps to this backend and must be destroyed before it.
  HeadlessBackend backend;
  Engine engine{backend};
  ClipId music = 0;
  ClipId click = 0;
  ClipId deal = 0;

 private:
  std::filesystem::path dir_;
};

// --- The music --------------------------------------------------------------------------------

TEST_F(SoundManagerTest, APlayerRegistersWhenCreatedAndStartsTheMusicLooping) {
  SoundManager& manager = placeManager();
  // Set before any player exists; the manager hands it over when the player registers.
  manager.data = std::string("passed through");
  SoundBase& player = placePlayer({{"BG", music}});

  EXPECT_EQ(manager.sound.get(), &player);
  EXPECT_EQ(std::any_cast<std::string>(player.data), "passed through");
  const auto started = voicesOf(music);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(started[0]->loop) << "looping from the first sample, not restarted after its end";
  EXPECT_EQ(started[0]->volume, 0.5f);
  // The clip lasts 72 s, so 150 s pass its end twice, at 72 and 144 s. A clip restarted by hand
  // would have left three voices.
  backend.advance(150);
  EXPECT_TRUE(playing(*started[0]));
  EXPECT_EQ(voicesOf(music).size(), 1u) << "the loop is the one voice, never started again";
}

TEST_F(SoundManagerTest, MutingTheMusicLeavesItRunningSilentlyAndUnmutingRestartsIt) {
  SoundManager& manager = placeManager();
  placeStandardPlayer();
  backend.advance(10);

  manager.OnChangeSettingMusic(true);
  ASSERT_EQ(voicesOf(music).size(), 1u);
  const Voice& first = *voicesOf(music)[0];
  EXPECT_TRUE(playing(first));
  // Muting works on the volume and not on the voice, which is why the music is silent yet still
  // playing.
  EXPECT_EQ(first.volume, 0);

  backend.advance(5);
  manager.OnChangeSettingMusic(false);
  const auto voices = voicesOf(music);
  // The silent voice is stopped and a new one started, so the music is heard from its beginning
  // and not from 15 s in.
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0]->stopped);
  EXPECT_EQ(voices[1]->startedAt, backend.now()) << "from its beginning, now";
  EXPECT_TRUE(voices[1]->loop);
  EXPECT_EQ(voices[1]->volume, 0.5f);
}

TEST_F(SoundManagerTest, UnmutingTheMusicAgainWhilePlayingStillRestartsIt) {
  SoundManager& manager = placeManager();
  placeStandardPlayer();
  // The flag was false already. The change is passed on without comparing values, so the player
  // restarts the music here too.
  manager.OnChangeSettingMusic(false);
  const auto voices = voicesOf(music);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0]->stopped);
  EXPECT_TRUE(playing(*voices[1]));
}

TEST_F(SoundManagerTest, MusicMutedInTheSceneDoesNotStartUntilUnmuted) {
  SoundManager& manager = placeManager(/*musicMuted=*/true);
  SoundBase& player = placeStandardPlayer();
  EXPECT_TRUE(voicesOf(music).empty());
  // The source itself is muted as well, so the stored flag has reached the player although there
  // was nothing to play.
  EXPECT_TRUE(player.audioMusic->mute());

  manager.OnChangeSettingMusic(false);
  // A single voice, the first one: the unmuting started the music, and no silent voice was there
  // to be replaced.
  ASSERT_EQ(voicesOf(music).size(), 1u);
  EXPECT_EQ(voicesOf(music)[0]->volume, 0.5f);
}

TEST_F(SoundManagerTest, WithoutMusicInTheTableUnmutingPlaysNothing) {
  SoundManager& manager = placeManager();
  // A table without the BG key: the player has no music to start on creation, and muting and
  // unmuting must cope with that.
  placePlayer({{"CLICK", click}});
  manager.OnChangeSettingMusic(true);
  manager.OnChangeSettingMusic(false);
  EXPECT_TRUE(backend.voices().empty());
}

// --- Effects ----------------------------------------------------------------------------------

TEST_F(SoundManagerTest, EffectsRequestedInOneFrameAllSoundTogether) {
  SoundManager& manager = placeManager();
  placeStandardPlayer();
  manager.OnPlaySound("CLICK");
  manager.OnPlaySound("DEAL");
  manager.OnPlaySound("CLICK");
  backend.frames(1);
  // Two requests for one key give two voices; the second neither cuts off the first nor is merged
  // with it.
  EXPECT_EQ(voicesOf(click).size(), 2u);
  ASSERT_EQ(voicesOf(deal).size(), 1u);
  for (const Voice* voice : voicesOf(click)) EXPECT_TRUE(playing(*voice));
  EXPECT_TRUE(playing(*voicesOf(deal)[0]));
  EXPECT_FALSE(voicesOf(deal)[0]->loop);
  EXPECT_TRUE(playing(*voicesOf(music)[0])) << "effects leave the music alone";
}

TEST_F(SoundManagerTest, AnEffectWhileEffectsAreMutedStartsUnheardAndIsHeardOnceUnmuted) {
  SoundManager& manager = placeManager(/*musicMuted=*/false, /*effectsMuted=*/true);
  placeStandardPlayer();
  manager.OnPlaySound("DEAL");
  // The effect is started at volume 0 and not dropped, so unmuting can still make it audible.
  ASSERT_EQ(voicesOf(deal).size(), 1u);
  const Voice& muted = *voicesOf(deal)[0];
  EXPECT_TRUE(playing(muted));
  EXPECT_EQ(muted.volume, 0);
  // No time has passed since the request, so the 0.12 s effect is still sounding when the flag
  // changes.
  manager.OnChangeSettingSound(false);
  EXPECT_EQ(muted.volume, 1) << "the effect still sounding becomes audible";
  EXPECT_EQ(voicesOf(music)[0]->volume, 0.5f) << "the music has its own flag";
}

TEST_F(SoundManagerTest, OfTwoEntriesWithOneKeyTheFirstIsPlayed) {
  SoundManager& manager = placeManager();
  // The same key with two different clips, so the voices show which entry won.
  SoundBase& player = placePlayer({{"CLICK", click}, {"CLICK", deal}});
  manager.OnPlaySound("CLICK");
  EXPECT_EQ(voicesOf(click).size(), 1u);
  EXPECT_TRUE(voicesOf(deal).empty());
  // The lookup table keeps one entry for the key; the later one is left out and does not overwrite
  // the first.
  EXPECT_EQ(player.models.size(), 1u);
}

TEST_F(SoundManagerTest, RequestsThatCannotBePlayedAreIgnoredWithoutALogLine) {
  struct Case {
    const char* what;
    std::vector<SoundBase::AudioModel> audios;
    const char* key;
  };
  // Keys are compared exactly, so CLICK is not found under click. In each case a miss is silent:
  // no voice and no log line.
  const std::vector<Case> cases = {
      {"an unknown key", {{"CLICK", click}}, "NO_SUCH_KEY"},
      {"a key in another case", {{"CLICK", click}}, "click"},
      {"an empty clip table", {}, "CLICK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an engine of its own beside the fixture's. Instance() below must find the
    // manager in this newer one, since the fixture's scene has none.
    HeadlessBackend quietBackend;
    Engine quietEngine{quietBackend};
    quietEngine.scene().createRoot("SoundManager").add<SoundManager>();
    SoundBase* player = nullptr;
    // Filled in within a batch for the same reason as in placePlayer. None of the tables has a BG
    // entry, so no music starts and the list of voices can be expected to be empty.
    quietEngine.scene().batch([&] {
      Node& root = quietEngine.scene().createRoot("Sound");
      player = &root.add<SoundBase>();
      player->audioSound = &root.addChild("Effects").add<SoundSource>();
      player->audioMusic = &root.addChild("Music").add<SoundSource>();
      player->audios = c.audios;
    });
    logging::Capture log;
    SoundManager::Instance()->OnPlaySound(c.key);
    EXPECT_TRUE(quietBackend.voices().empty());
    EXPECT_TRUE(log.lines().empty());
  }
}

// --- Finding the player -----------------------------------------------------------------------

TEST_F(SoundManagerTest, WithNoPlayerARequestIsIgnoredAndTheNextOneLooksAgain) {
  // The player is kept across a scene load and the new scene brings its own manager, which
  // knows of no player until a request finds it.
  placeManager();
  placeStandardPlayer();
  // Only the player's root is kept; the first manager goes with its scene, and the player's
  // registration with it.
  engine.scene().keepAcrossScenes(*engine.scene().find("Sound"));
  engine.scene().add("Next",
                     [](Scene& scene) { scene.createRoot("SoundManager").add<SoundManager>(); });
  ASSERT_TRUE(engine.scene().load("Next"));
  SoundManager* next = SoundManager::Instance();
  ASSERT_NE(next, nullptr);
  // A player registers once, on its creation, so the new manager starts without one.
  EXPECT_FALSE(next->sound);

  logging::Capture log;
  next->OnPlaySound("CLICK");
  EXPECT_TRUE(next->sound) << "found in the scene";
  // The request that finds the player also plays the effect; it is not lost to the search.
  EXPECT_EQ(voicesOf(click).size(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, AfterThePlayerIsDestroyedRequestsAreIgnoredUntilAnotherIsThere) {
  SoundManager& manager = placeManager();
  SoundBase& first = placeStandardPlayer();
  first.node().destroy();
  backend.frames(1);
  // The manager's reference turns empty by itself once the player is gone; nothing has to
  // unregister it.
  EXPECT_FALSE(manager.sound);

  // This request searches the scene again, finds no player and is dropped, not kept for later.
  manager.OnPlaySound("CLICK");
  EXPECT_TRUE(voicesOf(click).empty());
  // The new player registers on its creation, so the manager knows it before the next request.
  SoundBase& second = placeStandardPlayer();
  manager.OnPlaySound("CLICK");
  EXPECT_EQ(manager.sound.get(), &second);
  EXPECT_EQ(voicesOf(click).size(), 1u);
}

TEST_F(SoundManagerTest, APlayerWithNoManagerInTheSceneSaysSoAndPlaysNothing) {
  // Captured before the player is placed, because it looks for the manager while it is being
  // created.
  logging::Capture log;
  placeStandardPlayer();
  EXPECT_EQ(log.count("No instance of SoundManager: none is in the scene"), 1);
  EXPECT_EQ(SoundManager::Find(), nullptr) << "none is made";
  // A player without a manager does not fall back on playing by itself: even its music stays off.
  EXPECT_TRUE(voicesOf(music).empty());
}

// --- Listeners --------------------------------------------------------------------------------

TEST_F(SoundManagerTest, ARegisteredListenerIsCalledAtOnceWithTheCurrentFlag) {
  struct Case {
    const char* what;
    bool musicMuted, effectsMuted;
    bool music;  // register for the music flag, else for the effects flag
    bool heard;
  };
  // The two flags differ in every row, so a registration that read the wrong one would report the
  // opposite value and fail.
  const Case cases[] = {
      {"music playing", false, true, true, false},
      {"music muted", true, false, true, true},
      {"effects muted", false, true, false, true},
      {"effects on", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessBackend ownBackend;
    Engine ownEngine{ownBackend};
    SoundManager& manager = ownEngine.scene().createRoot("SoundManager").add<SoundManager>();
    // Written directly and not through OnChangeSettingMusic, as flags stored in a scene would be.
    manager.isMusic = c.musicMuted;
    manager.isSound = c.effectsMuted;
    FlagListener& listener = ownEngine.scene().createRoot("Settings").add<FlagListener>();
    if (c.music) {
      manager.AddSettingMusic(listener, &FlagListener::OnSettingChanged);
    } else {
      manager.AddSettingSound(listener, &FlagListener::OnSettingChanged);
    }
    // The whole list is compared, so being called twice on registration would fail as well.
    EXPECT_EQ(listener.heard, std::vector<bool>{c.heard});
  }
}

TEST_F(SoundManagerTest, TheSameListenerRegisteredTwiceIsNeitherCalledNorAddedAgain) {
  SoundManager& manager = placeManager();
  FlagListener& listener = engine.scene().createRoot("Settings").add<FlagListener>();
  manager.AddSettingMusic(listener, &FlagListener::OnSettingChanged);
  // A listener is identified by its object together with its operation, so this repeat is dropped,
  // and with it the call that a registration makes.
  manager.AddSettingMusic(listener, &FlagListener::OnSettingChanged);
  EXPECT_EQ(listener.heard, std::vector<bool>{false});
  manager.OnChangeSettingMusic(true);
  // One false from the first registration and one true from the change; had the repeat been added,
  // true would stand there twice.
  EXPECT_EQ(listener.heard, (std::vector<bool>{false, true}));

  // Another operation of the same object is another listener.
  manager.AddSettingMusic(listener, &FlagListener::OnOtherSetting);
  // The flag is now true and OnOtherSetting stores its opposite, hence the last false.
  EXPECT_EQ(listener.heard, (std::vector<bool>{false, true, false}));
}

TEST_F(SoundManagerTest, AChangeCallsEveryListenerOfItsFlagInOrderEvenForTheSameValue) {
  SoundManager& manager = placeManager();
  std::vector<std::string> order;
  // All the listeners write their node's name into one shared list, which gives the order of calls
  // across objects; each one's own list keeps the values.
  struct Named : Behaviour {
    std::vector<std::string>* order = nullptr;
    std::vector<bool> heard;
    void OnSetting(bool isMute) {
      order->push_back(node().name);
      heard.push_back(isMute);
    }
  };
  Named& a = engine.scene().createRoot("A").add<Named>();
  Named& b = engine.scene().createRoot("B").add<Named>();
  Named& effectsOnly = engine.scene().createRoot("Effects").add<Named>();
  // The pointer must be set before the registrations below, because registering calls OnSetting at
  // once and that writes through it.
  for (Named* named : {&a, &b, &effectsOnly}) named->order = &order;
  // B is registered before A although A was created first, so the order below can only come from
  // the registrations.
  manager.AddSettingSound(b, &Named::OnSetting);
  manager.AddSettingSound(a, &Named::OnSetting);
  manager.AddSettingMusic(effectsOnly, &Named::OnSetting);
  // Drops the names written by the registrations themselves, leaving only those of the two
  // changes.
  order.clear();

  manager.OnChangeSettingSound(true);
  manager.OnChangeSettingSound(true);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "B", "A"}));
  // False on registration, then true for each of the two changes: the second is passed on though
  // the value is the same.
  EXPECT_EQ(a.heard, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(effectsOnly.heard, std::vector<bool>{false}) << "the music's listener is not told";
  EXPECT_TRUE(manager.isSound);
}

TEST_F(SoundManagerTest, AChangeBeforeAnyListenerOnlyStoresTheFlag) {
  SoundManager& manager = placeManager();
  // With neither a listener nor a player in place, the change has nobody to reach and must still
  // be stored.
  manager.OnChangeSettingMusic(true);
  manager.OnChangeSettingSound(true);
  EXPECT_TRUE(manager.isMusic);
  EXPECT_TRUE(manager.isSound);

  // A player arriving later applies the stored flags at once.
  SoundBase& player = placeStandardPlayer();
  // The player takes the manager's flags when it registers, so the muted music is not started, not
  // even silently.
  EXPECT_TRUE(voicesOf(music).empty());
  EXPECT_TRUE(player.audioSound->mute());
}

TEST_F(SoundManagerTest, ADestroyedListenerIsNoLongerCalled) {
  SoundManager& manager = placeManager();
  FlagListener& gone = engine.scene().createRoot("Gone").add<FlagListener>();
  FlagListener& stays = engine.scene().createRoot("Stays").add<FlagListener>();
  manager.AddSettingMusic(gone, &FlagListener::OnSettingChanged);
  manager.AddSettingMusic(stays, &FlagListener::OnSettingChanged);
  gone.node().destroy();
  // A frame is run so that the destruction is complete before the change is sent.
  backend.frames(1);
  manager.OnChangeSettingMusic(true);
  // The gone listener was registered first, so this also shows that skipping it does not end the
  // round early. Its own list cannot be read any more.
  EXPECT_EQ(stays.heard, (std::vector<bool>{false, true}));
}

}  // namespace

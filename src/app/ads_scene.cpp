/*
 * Builds a scene for trying out the adverts: three buttons ask the ad manager for an interstitial,
 * a rewarded video or the banner, and a panel shows the state of things. AdsProof receives the
 * presses, counts how the videos ended and rewrites both status lines in every frame. It asks for
 * AdManager::Instance() anew each time and copes with there being none.
 */
#include "app/ads_scene.h"

#include <string>

#include "ads/ad_manager.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "shell/texts.h"

namespace {

using gui::TextRole;

std::string_view stateText(AdState state, bool video) {
  switch (state) {
    case AdState::None:
      return texts::get(video ? TextKey::AdStateNoVideo : TextKey::AdStateNone);
    case AdState::Loading:
      return texts::get(TextKey::AdStateLoading);
    case AdState::Loaded:
      return texts::get(TextKey::AdStateLoaded);
  }
  // Reached only by a value that none of the cases names. Leaving out a default lets the compiler
  // point out a state added later.
  return "?";
}

// The scene's buttons and its status panel, refreshed every frame.
class AdsProof : public Behaviour {
 public:
  Ref<Label> status;
  Ref<Label> rewards;

  void OnInterstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  }
  void OnVideo() {
    if (AdManager* ads = AdManager::Instance()) {
      // The outcome comes back through these two callbacks, which only count it; onFrame then
      // shows the totals.
      ads->ShowRewardedVideo(Callback<>(*this, &AdsProof::OnPaid),
                             Callback<>(*this, &AdsProof::OnNotPaid));
    }
  }
  void OnBanner() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) return;
    // Flipped only once a manager is found, so a press without one leaves the flag as it was. It
    // starts as true, so the first press hides the banner.
    bannerShown_ = !bannerShown_;
    bannerShown_ ? ads->ShowBanner() : ads->HideBanner();
  }
  void OnPaid() { ++paid_; }
  void OnNotPaid() { ++notPaid_; }

 protected:
  void onFrame(float) override {
    const AdManager* ads = AdManager::Instance();
    if (Label* line = status.get()) {
      // Read in every frame instead of on events, so a new ad state or language shows up without a
      // listener. The true or false picks the wording for having no advert.
      line->text = ads == nullptr ? std::string(texts::get(TextKey::AdsSceneNoManager))
                                  : texts::format(TextKey::AdsSceneStates,
                                                  stateText(ads->InterstitialAdState(), false),
                                                  stateText(ads->RewardedVideoState(), true));
    }
    if (Label* line = rewards.get()) {
      line->text = texts::format(TextKey::AdsSceneRewards, paid_, notPaid_);
    }
  }

 private:
  int paid_ = 0;
  int notPaid_ = 0;
  bool bannerShown_ = true;
};

void buildAdsScene(Scene& scene) {
  Sprites& sprites = scene.engine().sprites();
  Node& root = addImage(scene.canvas(), "Ads proof", {.stretch = Stretch::Both},
                        {.sprite = sprites.get(gui::feltPath(gui::Felt::Classic))})
                   .node();
  // Added before the buttons, because their callbacks are bound to it. Its two labels follow at
  // the end, and onFrame skips a line that is not set.
  auto& proof = root.add<AdsProof>();
  gui::makeText(root, "Title", TextKey::AdsSceneTitle, {0, 250}, {640, 50}, TextRole::Title);
  gui::makeText(root, "Hint", TextKey::AdsSceneHint, {0, 205}, {640, 30}, TextRole::Caption);

  gui::makeButton(root, "Interstitial", {-280, 90}, gui::ButtonStyle::Primary,
                  gui::ButtonSize::Wide, TextKey::ShellInterstitialButton,
                  Callback<>(proof, &AdsProof::OnInterstitial));
  gui::makeButton(root, "Video", {0, 90}, gui::ButtonStyle::Secondary, gui::ButtonSize::Wide,
                  TextKey::ShellVideoButton, Callback<>(proof, &AdsProof::OnVideo));
  gui::makeButton(root, "Banner", {280, 90}, gui::ButtonStyle::Neutral, gui::ButtonSize::Wide,
                  TextKey::AdsSceneBanner, Callback<>(proof, &AdsProof::OnBanner));

  Node& panel = gui::makeImage(root, "Status", gui::kToastPath, {0, -90}, {600, 150}).node();
  // Both lines are created empty, as onFrame writes their text.
  proof.status = &gui::makeText(panel, "States", "", {0, 22}, {560, 70}, TextRole::Body);
  proof.rewards = &gui::makeText(panel, "Rewards", "", {0, -45}, {560, 30}, TextRole::Caption);
}

}  // namespace

void addAdsScene(Engine& engine) { engine.scene().add(kAdsSceneName, buildAdsScene); }

/*
 * Runs a full-screen advert from its creation to one reported ending. Creation pauses the engine,
 * and a tween on the advert's own node drives the countdown and brings up the close button when it
 * completes. The button, Escape and skip lead to end(), while a node destroyed from outside leads
 * to onDestroyed(); the ended_ flag they share lets only the first of them restore the pause and
 * call onEnded.
 */
#include "ads/ad_screens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/time_scale.h"
#include "engine/tweens.h"

namespace {

void setShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.get()) b->node().setActive(shown);
}

bool shown(const Ref<Button>& button) {
  const Button* b = button.get();
  return b != nullptr && b->node().activeInHierarchy();
}

}  // namespace

// AdScreen

void AdScreen::onCreated() {
  // The advert runs while the game under it is paused.
  TimeScale* pace = node().get<TimeScale>();
  if (pace == nullptr) pace = &node().add<TimeScale>();
  pace->runsWhilePaused = true;
  // Remembers the state it found, so an advert opened over an already paused game leaves it
  // paused.
  wasPaused_ = engine().paused();
  holdsPause_ = true;
  engine().setPaused(true);

  setShown(closeButton, false);
}

// With no closeButton set this is false, so neither close() nor Escape ends the advert.
bool AdScreen::canClose() const { return !ended_ && shown(closeButton); }

void AdScreen::close() {
  if (canClose()) end(closedEnding());
}

void AdScreen::showCloseButton() { setShown(closeButton, true); }

void AdScreen::onKey(KeyEvent& event) {
  event.handled = true;  // nothing under a full-screen advert hears a key
  if (event.key == Key::Escape) close();
}

void AdScreen::end(AdEnding ending) {
  if (ended_) return;
  // Set before the node is destroyed, so onDestroyed() does not report a second ending. The pause
  // is also released before onEnded, whose handler therefore finds the game's own pause state.
  ended_ = true;
  releasePause();
  node().destroy();
  onEnded(ending);
}

void AdScreen::onDestroyed() {
  // Taken away by someone else: the show still ends once.
  if (!ended_) {
    ended_ = true;
    releasePause();
    // closedEnding() is virtual: a video taken away after it played out still ends as Watched, an
    // earlier one as Skipped.
    onEnded(closedEnding());
  }
}

void AdScreen::releasePause() {
  if (!holdsPause_) return;
  holdsPause_ = false;
  if (Engine* running = Engine::current()) running->setPaused(wasPaused_);
}

// InterstitialScreen

void InterstitialScreen::onCreated() {
  AdScreen::onCreated();
  if (Label* label = closeCountdown.get()) label->node().setActive(true);
  // The whole seconds left until the close button shows, on the advert's own time.
  countdown_ = tweens().value(node(), closeAfter, 0, closeAfter,
                              [this](float left) {
                                elapsed_ = closeAfter - left;
                                if (Label* label = closeCountdown.get()) {
                                  // Rounded up: with closeAfter 3 and 2.4 s left, elapsed_ is 0.6
                                  // and the label reads 3.
                                  label->text = std::to_string(static_cast<int>(std::ceil(left)));
                                }
                              },
                              {.onComplete = Callback<>(*this, &InterstitialScreen::mayClose)});
}

void InterstitialScreen::mayClose() {
  elapsed_ = closeAfter;
  if (ended()) return;
  if (Label* label = closeCountdown.get()) label->node().setActive(false);
  if (!shown(closeButton)) showCloseButton();
}

// VideoScreen

void VideoScreen::onCreated() {
  AdScreen::onCreated();
  setShown(skipButton, true);
  if (Node* card = endCard.get()) card->setActive(false);
  refresh();
  play();
}

void VideoScreen::skip() {
  if (ended() || watched_) return;
  end(AdEnding::Skipped);
}

void VideoScreen::play() {
  // The video's time is the advert's own; a skip ends the advert and its node with it.
  playing_ = tweens().value(node(), 0, length, length,
                            [this](float at) {
                              elapsed_ = at;
                              refresh();
                            },
                            {.onComplete = Callback<>(*this, &VideoScreen::playedToEnd)});
}

void VideoScreen::playedToEnd() {
  elapsed_ = length;
  if (ended() || watched_) return;
  // From here skip() does nothing and closedEnding() answers Watched, so this comes before the
  // close button and onWatched.
  watched_ = true;
  setShown(skipButton, false);
  if (Node* card = endCard.get()) card->setActive(true);
  if (Label* label = countdown.get()) label->node().setActive(false);
  showCloseButton();
  onWatched();
  refresh();
}

void VideoScreen::refresh() {
  const float left = std::max(length - elapsed_, 0.0f);
  if (Label* label = countdown.get()) {
    label->text = std::to_string(static_cast<int>(std::ceil(left)));
  }
  // At 6 s of 15 the label reads 9 and the bar is at 0.4; a zero length gives a full bar instead
  // of a division by zero.
  if (Image* bar = progress.get()) bar->fill = length > 0 ? elapsed_ / length : 1;
}

// BannerStrip

void BannerStrip::close() {
  node().setActive(false);
  onClosed();
}

/*
 * Builds a scene for trying out message boxes, notifications, a reusable dialog and adverts by
 * hand or by script. Registration stores two builders, one for the sample dialog's prefab and one
 * for the scene, and they run later. Each button calls a method of the one ShellScene on the root
 * node, which passes the request to the GameManager or the AdManager; answers come back through
 * callbacks to the same object. A demo presses these buttons by node path, so node names are part
 * of the contract.
 */
#include "app/shell_scene.h"

#include <array>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "app/demo_script.h"
#include "app/gui/fit_text.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/row_layout.h"
#include "shell/game_manager.h"
#include "shell/text_binding.h"
#include "shell/texts.h"

namespace {

using gui::ButtonSize;
using gui::ButtonStyle;
using gui::TextRole;

// The prefab is registered and opened under this same path; the two uses must agree.
constexpr std::string_view kSamplePath = "GUI/ShellSample";

// The sample dialog: built once, opened again and again, each time told how often it was.
class SampleDialog : public DialogWith<int> {
 public:
  SampleDialog() : DialogWith(1) {}

  Ref<Label> txtOpenings;

  void OnShow(DialogData shown) override {
    // The base takes the data first, because shownData() reads it back on the next line.
    DialogWith::OnShow(std::move(shown));
    openings_ = shownData();
    showOpenings();
  }
  // A question over the dialog; "Có" closes the dialog.
  void OnClickAsk() {
    // The callback is the base class's own close method, so answering yes takes the same way out
    // as the close buttons.
    GameManager::Instance()->ShowMessageBox(std::string(texts::get(TextKey::NoticeTitle)),
                                            std::string(texts::get(TextKey::ShellDialogAskText)),
                                            MESSAGETYPE::YES_NO,
                                            Callback<>(*this, &BaseDialog::OnCloseDialog));
  }

 protected:
  // The count is a text with a number in it: it follows a change of language while shown.
  void RegisterCallback() override {
    texts::addListener(Callback<Language>(*this, &SampleDialog::OnChangeLanguage));
  }
  void UnRegisterCallback() override {
    // Names the same object and method as RegisterCallback did, so that the removal matches the
    // listener added there.
    texts::removeListener(Callback<Language>(*this, &SampleDialog::OnChangeLanguage));
  }

 private:
  void OnChangeLanguage(Language /*language*/) { showOpenings(); }
  void showOpenings() {
    // buildSampleDialog fills in the label only after adding the component, so it may still be
    // unset here.
    if (txtOpenings) txtOpenings->text = texts::format(TextKey::ShellDialogOpenings, openings_);
  }

  int openings_ = 1;
};

// The large panel, so that a message box asked for from it shows over it.
void buildSampleDialog(Node& root) {
  constexpr gui::DialogSize size = gui::DialogSize::Large;
  root.rect.fillParent();
  gui::makeOverlay(root, "Dim");
  const gui::DialogPanel parts =
      gui::makeDialogPanel(root, "Panel", size, std::string(texts::get(TextKey::ShellDialogTitle)));
  Node& panel = parts.root;
  bindText(parts.title, TextKey::ShellDialogTitle);
  SampleDialog& dialog = root.add<SampleDialog>();
  gui::makeCloseButton(panel, size, Callback<>(dialog, &BaseDialog::OnCloseDialog));
  Label& text =
      gui::makeText(panel, "Text", TextKey::ShellDialogText, {0, 96}, {680, 64}, TextRole::Body);
  text.node().add<gui::FitText>().largest = theme::kBodySize;
  // Starts empty and takes no text key: the sentence holds a number, so SampleDialog writes it at
  // each showing and each change of language.
  dialog.txtOpenings = &gui::makeText(panel, "Openings", "", {0, -20}, {680, 48}, TextRole::Gold);
  dialog.txtOpenings->size = theme::kTitleSize;
  // Positions count from the panel's centre with y upwards, so this is 70 units above the bottom
  // edge: a panel 560 high would give -210.
  const float buttonsY = -gui::dialogSize(size).y / 2 + 70;
  gui::makeButton(panel, "Ask", {-140, buttonsY}, ButtonStyle::Secondary, ButtonSize::Wide,
                  TextKey::ShellDialogAsk, Callback<>(dialog, &SampleDialog::OnClickAsk));
  gui::makeButton(panel, "Close", {140, buttonsY}, ButtonStyle::Primary, ButtonSize::Wide,
                  TextKey::ShellClose, Callback<>(dialog, &BaseDialog::OnCloseDialog));
}

// What the scene's buttons do.
class ShellScene : public Behaviour {
 public:
  void OnClickOkBox() {
    manager().ShowMessageBox(text(TextKey::ShellOkTitle), text(TextKey::ShellOkText),
                             MESSAGETYPE::OK);
  }
  void OnClickYesNo() {
    manager().ShowMessageBox(text(TextKey::ShellYesNoTitle), text(TextKey::ShellYesNoText),
                             MESSAGETYPE::YES_NO, Callback<>(*this, &ShellScene::OnConfirmed));
  }
  void OnConfirmed() { manager().ShowNotification(text(TextKey::ShellConfirmed)); }
  void OnClickLongText() {
    manager().ShowMessageBox(text(TextKey::ShellLongTextTitle), text(TextKey::ShellLongText),
                             MESSAGETYPE::OK);
  }
  void OnClickQueue() {
    // All three are asked for within one press, without waiting for one to finish, which leaves
    // their order to the manager.
    for (TextKey key :
         {TextKey::ShellQueueFirst, TextKey::ShellQueueSecond, TextKey::ShellQueueThird}) {
      manager().ShowNotification(text(key));
    }
  }
  // The count lives in the scene and is raised before it is passed: the first press hands the
  // dialog 1, the second 2.
  void OnClickDialog() { manager().OnShowDialog<SampleDialog>(kSamplePath, ++openings_); }
  void OnClickInterstitial() {
    // Without an AdManager the press does nothing.
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  }
  // A watched video says so in a notification; one skipped or not shown says that.
  void OnClickVideo() {
    if (AdManager* ads = AdManager::Instance()) {
      // Two separate callbacks carry the outcome, so the notification waits for the video's result
      // and not for the press.
      ads->ShowRewardedVideo(Callback<>(*this, &ShellScene::OnVideoPaid),
                             Callback<>(*this, &ShellScene::OnVideoNotPaid));
    }
  }
  void OnVideoPaid() { manager().ShowNotification(text(TextKey::ShellVideoPaid)); }
  void OnVideoNotPaid() { manager().ShowNotification(text(TextKey::ShellVideoNotPaid)); }

 private:
  // Dereferenced without a check: a GameManager must exist before any button is pressed.
  static GameManager& manager() { return *GameManager::Instance(); }
  static std::string text(TextKey key) { return std::string(texts::get(key)); }
  int openings_ = 0;
};

// Each script is a name and its presses, each a time in seconds and the path of the node to press.
// A second press waits for the first box to finish popping in: pressed at 0.25 s and 0.3 s in
// motion, it stands at 0.55 s, before the press at 0.8 s. Renaming a node here or in a dialog
// breaks the scripts that name it.
const std::vector<Demo>& demos() {
  static const std::vector<Demo> all = {
      {"messagebox", {{0.25f, "Shell/OkBox"}}},
      {"yesno", {{0.25f, "Shell/YesNo"}}},
      {"confirmed", {{0.25f, "Shell/YesNo"}, {0.8f, "Dialogs/MessageBox/Panel/Right"}}},
      {"longtext", {{0.25f, "Shell/LongText"}}},
      {"notification", {{0.5f, "Shell/Queue"}}},
      {"dialog", {{0.25f, "Shell/Dialog"}}},
      {"dialog-question", {{0.25f, "Shell/Dialog"}, {0.8f, "Dialogs/ShellSample/Panel/Ask"}}},
      // The adverts load in 1 s by default (--ad-latency).
      {"interstitial", {{1.5f, "Shell/Ads/Interstitial"}}},
      {"video", {{1.5f, "Shell/Ads/Video"}}},
  };
  return all;
}

// The felt image is the root of the scene's own nodes, which is why the demo paths begin with
// "Shell/". An empty `demo` adds no script.
void buildShellScene(Scene& scene, const std::string& demo) {
  Sprites& sprites = scene.engine().sprites();
  Node& root = addImage(scene.canvas(), "Shell", {.stretch = Stretch::Both},
                        {.sprite = sprites.get(gui::feltPath(gui::Felt::Classic))})
                   .node();
  gui::makeImage(root, "TopBar", gui::kTopBarPath, {0, gui::kTopBarCentreY}, gui::kTopBarSize);
  gui::makeText(root, "Title", TextKey::ShellSceneTitle, {0, 330}, {640, 44}, TextRole::Heading);
  ShellScene& shell = root.add<ShellScene>();

  // One row a button: the loop below binds each method pointer to the single ShellScene, so a new
  // button of this kind needs only a row and a method.
  struct Entry {
    const char* name;
    Vec2 at;
    ButtonStyle style;
    TextKey text;
    void (ShellScene::*onClick)();
  };
  const Entry entries[] = {
      {"OkBox",
       {-280, 110},
       ButtonStyle::Secondary,
       TextKey::ShellOkButton,
       &ShellScene::OnClickOkBox},
      {"YesNo",
       {0, 110},
       ButtonStyle::Primary,
       TextKey::ShellYesNoButton,
       &ShellScene::OnClickYesNo},
      {"LongText",
       {280, 110},
       ButtonStyle::Secondary,
       TextKey::ShellLongTextButton,
       &ShellScene::OnClickLongText},
      {"Queue",
       {-140, 0},
       ButtonStyle::Secondary,
       TextKey::ShellQueueButton,
       &ShellScene::OnClickQueue},
      {"Dialog",
       {140, 0},
       ButtonStyle::Primary,
       TextKey::ShellDialogButton,
       &ShellScene::OnClickDialog},
  };
  for (const Entry& entry : entries) {
    gui::makeButton(root, entry.name, entry.at, entry.style, ButtonSize::Wide, entry.text,
                    Callback<>(shell, entry.onClick));
  }
  // The ad manager's buttons, side by side.
  Node& ads = addNode(root, "Ads", {.at = {0, -110}, .size = {1000, gui::kWideButtonSize.y}});
  // The row places its children, so the two buttons below give no position of their own.
  ads.add<RowLayout>().spacing = 40;
  gui::makeButton(ads, "Interstitial", {}, ButtonStyle::Primary, ButtonSize::Wide,
                  TextKey::ShellInterstitialButton,
                  Callback<>(shell, &ShellScene::OnClickInterstitial));
  gui::makeButton(ads, "Video", {}, ButtonStyle::Secondary, ButtonSize::Wide,
                  TextKey::ShellVideoButton, Callback<>(shell, &ShellScene::OnClickVideo));

  gui::makeText(root, "Hint", TextKey::ShellSceneHint, {0, -318}, {900, 30}, TextRole::Caption);

  gui::addDialogLayer(scene);
  if (!demo.empty()) addDemo(root, demos(), demo, kShellSceneName);
}

}  // namespace

std::span<const std::string_view> shellDemoNames() {
  // Static, because the returned span only points at the names and must stay valid after the
  // return.
  static const std::vector<std::string_view> names = demoNames(demos());
  return names;
}

// Builds nothing yet. The scene's lambda owns its copy of `demo`, since it runs after this call
// has returned, and leaves it unchanged, so the scene can be built again with the same script.
void addShellScene(Engine& engine, std::string demo) {
  engine.prefabs().add(std::string(kSamplePath), buildSampleDialog);
  engine.scene().add(kShellSceneName,
                     [demo = std::move(demo)](Scene& scene) { buildShellScene(scene, demo); });
}

/*
 * Opens the shell's dialogs and popups under one container and relays background and money changes
 * to listeners. A dialog request looks in the path cache, builds the asset on a miss, then places
 * it, hands it its data and records it as open. The message box and the notification go through
 * popup() instead, which keeps one handle for each and makes no entry in the open list. Handles in
 * that list go empty when a node is destroyed, so they are purged or tested before use.
 */
#include "shell/game_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/texts.h"

BaseDialog* GameManager::openDialog(std::string_view path, DialogData data,
                                    const DialogKind& kind) {
  BaseDialog* dialog = nullptr;
  bool built = false;
  if (auto cached = tempDialog.find(path); cached != tempDialog.end() && cached->second) {
    dialog = cached->second.get();
    // The cache is keyed by path alone, so a dialog first opened as a plain BaseDialog can later
    // be asked for as a StartDialog. open() applies a static_cast to the result, which is valid
    // only because this test has passed.
    if (!kind.is(dialog)) {
      logging::error("The dialog at \"{}\" is not a {}; it is not opened", path, kind.name);
      return nullptr;
    }
  } else {
    if (cached != tempDialog.end()) {
      logging::warning("The dialog at \"{}\" was destroyed; it is built again", path);
    }
    dialog = buildDialog(path, kind);
    if (dialog == nullptr) return nullptr;
    built = true;
  }

  Node& node = dialog->node();
  place(node, true);
  // place() leaves a dialog already under the container at its old sibling index, so a reopened
  // one would stay beneath the others. onKey() reads the same index to find the topmost.
  node.moveToLastSibling();
  dialog->OnShow(std::move(data));
  baseDialogs.emplace_back(dialog);
  // The key may still hold the empty handle of a destroyed dialog, which a plain insert would
  // keep.
  if (built) tempDialog.insert_or_assign(std::string(path), Ref<BaseDialog>(dialog));
  return dialog;
}

BaseDialog* GameManager::buildDialog(std::string_view path, const DialogKind& kind) {
  Node* root = build(path);
  if (root == nullptr) return nullptr;
  BaseDialog* dialog = kind.find(*root);
  if (dialog == nullptr) {
    logging::error("The asset \"{}\" has no {} at its root; the dialog is not opened", path,
                   kind.name);
    // Gone from sight now, and from the tree at the end of the frame.
    root->setActive(false);
    root->destroy();
  }
  return dialog;
}

Node* GameManager::build(std::string_view path) {
  if (!transfDialog) {
    logging::error("The GameManager \"{}\" has no dialog container; \"{}\" is not shown",
                   node().name, path);
    return nullptr;
  }
  return prefabs().build(path, *transfDialog);  // a missing path is logged there
}

// Hands back the kept popup while its handle is live, otherwise builds one. `kept` is set only on
// success, so after a failure the next request tries afresh.
template <class T>
T* GameManager::popup(Ref<T>& kept, std::string_view path, bool centre) {
  if (kept) {
    place(kept->node(), centre);
    return kept.get();
  }
  Node* root = build(path);
  if (root == nullptr) return nullptr;
  place(*root, centre);
  T* made = root->get<T>();
  if (made == nullptr) {
    logging::error("The asset \"{}\" has no {} at its root; it is not shown", path,
                   readableTypeName(typeid(T)));
    root->setActive(false);
    root->destroy();
    return nullptr;
  }
  kept = Ref<T>(made);
  return made;
}

void GameManager::place(Node& node, bool centre) {
  if (transfDialog && node.parent() != transfDialog.get())
    node.setParent(transfDialog.get(), false);
  node.setActive(true);
  node.localScale = {1, 1, 1};
  if (centre) node.localPosition = {};
  node.rect.sizeOffset = {};
}

void GameManager::OnHideDialog(BaseDialog& dialog) {
  dialog.OnHide();
  forgetGone();
  // Finds the first match only: with A, B, A open, hiding A leaves B, A. A dialog that is not
  // listed has still had its OnHide called.
  auto found = std::find(baseDialogs.begin(), baseDialogs.end(), Ref<BaseDialog>(&dialog));
  if (found != baseDialogs.end()) baseDialogs.erase(found);
}

void GameManager::OnHideAllDialog() {
  // A copy, because an OnHide that calls back into the manager can change `baseDialogs` and
  // invalidate the loop's iterators.
  const std::vector<Ref<BaseDialog>> shown = baseDialogs;
  for (const Ref<BaseDialog>& dialog : shown) {
    if (dialog) dialog->OnHide();
  }
  baseDialogs.clear();
}

std::vector<BaseDialog*> GameManager::openDialogs() const {
  std::vector<BaseDialog*> open;
  for (const Ref<BaseDialog>& dialog : baseDialogs) {
    if (dialog) open.push_back(dialog.get());
  }
  return open;
}

void GameManager::forgetGone() {
  std::erase_if(baseDialogs, [](const Ref<BaseDialog>& dialog) { return !dialog; });
}

void GameManager::ShowMessageBox(std::string title, std::string content, MESSAGETYPE type,
                                 MessageBox::CallbackOk callback) {
  if (MessageBox* box = popup(messageBox, DialogPath::MessageBox, true)) {
    box->ShowMessageBox(std::move(title), std::move(content), type, std::move(callback));
  }
}

void GameManager::ShowMessageBox(std::string content, MESSAGETYPE type,
                                 MessageBox::CallbackOk callback) {
  if (MessageBox* box = popup(messageBox, DialogPath::MessageBox, true)) {
    box->ShowMessageBox(std::move(content), type, std::move(callback));
  }
}

void GameManager::ShowNotification(std::string content) {
  // The notification moves its own panel; its root stays where it is.
  if (Notification* toast = popup(notification, DialogPath::Notification, false)) {
    toast->ShowNotification(std::move(content));
  }
}

void GameManager::onFrame(float /*dt*/) {
  if (engine().prefs().takeSaveFailure()) {
    ShowNotification(std::string(texts::get(TextKey::CannotSave)));
  }
}

void GameManager::OnLoadScene(std::string_view sceneName, const DialogData& /*data*/) {
  scene().load(sceneName);
}

void GameManager::AddOnChangeBackGround(OnChangeBackGround callback) {
  // Copied before the move, so the replay below reaches the newcomer alone; notify() would tell
  // the earlier listeners again.
  const OnChangeBackGround listener = callback;
  callbacks.append(std::move(callback));
  if (sprBG != 0) listener(sprBG);
}

void GameManager::OnChangeBG(SpriteId spr) {
  sprBG = spr;
  callbacks.notify(spr);
}

void GameManager::AddOnChangeMoney(OnChangeMoney callback) {
  const OnChangeMoney listener = callback;
  moneyCallbacks.append(std::move(callback));
  // Tests for a value, not for text: an empty string that was broadcast is replayed too.
  if (money) listener(*money);
}

void GameManager::OnUpdateMoney(std::string text) {
  money = std::move(text);
  moneyCallbacks.notify(*money);
}

void GameManager::onKey(KeyEvent& event) {
  forgetGone();
  std::vector<BaseDialog*> open = openDialogs();
  // A listed dialog that is inactive, itself or through a parent, must not swallow keys meant for
  // the screen below.
  std::erase_if(open, [](BaseDialog* dialog) { return !dialog->node().activeInHierarchy(); });
  if (open.empty()) return;
  // The open dialogs are modal: nothing under them hears a key.
  event.handled = true;
  if (event.key != Key::Escape) return;
  BaseDialog* topmost = nullptr;
  for (BaseDialog* dialog : open) {
    // A refusal does not end the search: with a closable dialog at sibling index 2 under a
    // refusing one at 3, Escape closes the one at 2.
    if (!dialog->closesOnEscape) continue;
    // Drawn last is topmost: the higher sibling index among the container's children.
    if (topmost == nullptr || dialog->node().siblingIndex() > topmost->node().siblingIndex()) {
      topmost = dialog;
    }
  }
  if (topmost != nullptr) OnHideDialog(*topmost);
}

#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "engine/draw_list.h"
#include "engine/listener_list.h"
#include "engine/node.h"
#include "shell/base_dialog.h"
#include "shell/dialog_data.h"
#include "shell/layers.h"
#include "shell/message_box.h"
#include "shell/message_type.h"
#include "shell/mono_singleton.h"
#include "shell/notification.h"

// Resource paths of the shell's screens.
namespace DialogPath {
inline constexpr std::string_view Start = "GUI/Start";
inline constexpr std::string_view Setting = "GUI/Setting";
inline constexpr std::string_view DailyReward = "GUI/DailyReward";
inline constexpr std::string_view Help = "GUI/Help";
inline constexpr std::string_view Statistics = "GUI/Statistics";
inline constexpr std::string_view MessageBox = "GUI/MessageBox";
inline constexpr std::string_view Notification = "GUI/Notification";
}  // namespace DialogPath

// The dialog manager: it opens dialogs by resource path under its container `transfDialog`,
// keeps each one it built for the next opening, knows which are open, and owns the message box
// and the notification. It also relays two app-wide broadcasts: the table background and a
// money text.
//
//   GameManager& manager = *GameManager::Instance();
//   manager.OnShowDialog("GUI/Setting");                       // takes no data
//   manager.OnShowDialog<StartDialog>("GUI/Start", isResume);  // a bool, checked when compiling
//   manager.OnShowDialog("GUI/DailyReward", dayStreak);        // by path: checked when opened
//   manager.ShowMessageBox(title, text, MESSAGETYPE::OK, {});
//   manager.ShowNotification(text);
//   manager.AddOnChangeBackGround(*this, &TLScene::OnChangeBG);
//
// Opening places the dialog (active, scale 1, at the origin, filling the container, last among
// its siblings so it draws on top), calls its OnShow(data) and appends it to `baseDialogs`; the
// same dialog opened twice stands there twice. A path whose asset is missing, or whose root has
// no dialog of the asked type, logs an error, leaves nothing behind and gives null. The cache
// holds handles: a cached dialog whose node was destroyed is built again.
//
// Keys: it sits on its container, so it hears a key after the popups and the dialogs and before
// the screens under them. While a dialog is open no key gets past it; Escape closes the topmost
// open dialog that allows it (BaseDialog::closesOnEscape).
class GameManager : public MonoSingleton<GameManager> {
 public:
  static constexpr std::string_view typeName() { return "GameManager"; }

  using OnChangeMoney = Callback<const std::string&>;
  using OnChangeBackGround = Callback<SpriteId>;

  NodeRef transfDialog;
  std::vector<Ref<BaseDialog>> baseDialogs;  // open, in the order they were shown
  std::map<std::string, Ref<BaseDialog>, std::less<>> tempDialog;  // every one built, by path
  Ref<MessageBox> messageBox;
  Ref<Notification> notification;
  ListenerList<const std::string&> moneyCallbacks;
  std::optional<std::string> money;  // the last money text
  ListenerList<SpriteId> callbacks;
  SpriteId sprBG = 0;  // the last background; 0 until one is chosen

  // Dialogs
  // A dialog type that reads a value (DialogWith<Data>) must be given one of type Data; a
  // BaseDialog opener (one that goes by path) may pass anything, checked when the dialog reads.
  template <class T = BaseDialog>
  T* OnShowDialog(std::string_view path) {
    static_assert(!TakesData<T>, "this dialog reads a value from its opener: pass it");
    return open<T>(path, DialogData());
  }
  template <class T = BaseDialog, class Value>
  T* OnShowDialog(std::string_view path, Value&& value) {
    if constexpr (TakesData<T> && !std::same_as<std::remove_cvref_t<Value>, DialogData>) {
      static_assert(Fits<Value, typename T::ShownData>,
                    "this dialog reads a value of another type from its opener");
    }
    return open<T>(path, DialogData(std::forward<Value>(value)));
  }
  // Hides `dialog` and forgets one entry of it.
  void OnHideDialog(BaseDialog& dialog);
  // Hides every open dialog, in the order they were shown, and forgets them all.
  void OnHideAllDialog();
  // The open dialogs still there, topmost last.
  std::vector<BaseDialog*> openDialogs() const;

  // The message box and the notification
  void ShowMessageBox(std::string title, std::string content, MESSAGETYPE type,
                      MessageBox::CallbackOk callback = {});
  void ShowMessageBox(std::string content, MESSAGETYPE type, MessageBox::CallbackOk callback = {});
  void ShowNotification(std::string content);

  // Loads the named scene at the end of the frame; `data` is not used.
  void OnLoadScene(std::string_view sceneName, const DialogData& data = {});

  // Broadcasts. A listener added after a value was broadcast hears that value at once; the same
  // listener may be added twice and then hears everything twice.
  void AddOnChangeBackGround(OnChangeBackGround callback);
  template <class T, class C>
  void AddOnChangeBackGround(T& listener, void (C::*method)(SpriteId)) {
    AddOnChangeBackGround(OnChangeBackGround(listener, method));
  }
  // Every listener hears it, even when it is the background already shown.
  void OnChangeBG(SpriteId spr);
  void AddOnChangeMoney(OnChangeMoney callback);
  template <class T, class C>
  void AddOnChangeMoney(T& listener, void (C::*method)(const std::string&)) {
    AddOnChangeMoney(OnChangeMoney(listener, method));
  }
  void OnUpdateMoney(std::string text);

 protected:
  // Registered by the first Instance() lookup, not when created.
  void onCreated() override {}
  void onKey(KeyEvent& event) override;
  // Tells the player, once, when the store begins to fail.
  void onFrame(float dt) override;

 private:
  template <class T>
  static constexpr bool TakesData = requires {
    typename T::ShownData;
  };
  template <class Value, class Data>
  static constexpr bool Fits = std::same_as<std::decay_t<Value>, Data> ||
                               (std::same_as<Data, std::string> &&
                                std::convertible_to<Value, std::string>);

  // How to tell a dialog of the asked type, for a path that may hold another.
  struct DialogKind {
    std::string name;
    BaseDialog* (*find)(Node& root);
    bool (*is)(BaseDialog* dialog);
  };
  template <class T>
  T* open(std::string_view path, DialogData data) {
    static_assert(std::derived_from<T, BaseDialog>, "a dialog derives from BaseDialog");
    static const DialogKind kind{
        readableTypeName(typeid(T)), [](Node& root) -> BaseDialog* { return root.get<T>(); },
        [](BaseDialog* dialog) { return dynamic_cast<T*>(dialog) != nullptr; }};
    return static_cast<T*>(openDialog(path, std::move(data), kind));
  }
  BaseDialog* openDialog(std::string_view path, DialogData data, const DialogKind& kind);
  BaseDialog* buildDialog(std::string_view path, const DialogKind& kind);
  // A copy of the asset at `path` under the container, or null (logged).
  Node* build(std::string_view path);
  template <class T>
  T* popup(Ref<T>& kept, std::string_view path, bool centre);
  // Under the container, active, at scale 1, filling it; at its centre when asked.
  void place(Node& node, bool centre);
  void forgetGone();
};

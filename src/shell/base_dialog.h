#pragma once

#include <string_view>
#include <utility>

#include "base/log.h"
#include "engine/behaviour.h"
#include "shell/dialog_data.h"

// The base of every dialog opened through the GameManager by resource path. A dialog is built
// once, then shown and hidden again; hiding only deactivates it.
//
// A subclass that overrides OnShow or OnHide calls the base operation first. One that reads a
// value from its opener derives from DialogWith<Data> (below); one that takes none (settings)
// derives from BaseDialog and never reads `data`.
class BaseDialog : public Behaviour {
 public:
  DialogData data;  // what the last opening passed
  bool interactable = true;
  // Whether Escape may close it while it is the topmost dialog that may be closed so: false for
  // a screen the player has to answer (the start screen, the daily reward).
  bool closesOnEscape = true;

  // Keeps `data`, then subscribes to what the dialog shows while open.
  virtual void OnShow(DialogData shown);
  // Puts the dialog's own sorting surface, if it has one, on `layerName` at `order`.
  virtual void Belong(std::string_view layerName, int order);
  virtual void RegisterCallback() {}
  virtual void UnRegisterCallback() {}
  // Unsubscribes, then deactivates the dialog.
  virtual void OnHide();
  // How a dialog closes itself (close buttons): through the GameManager, which forgets it.
  void OnCloseDialog();

 protected:
  // The opener's value as a T. None or one of another type gives `fallback` and an error line
  // naming the dialog; a screen object that is gone gives it with a warning.
  template <class T>
  T dataOr(T fallback) const {
    if (std::optional<T> value = data.get<T>(); value && !data.namesObjectGone()) return *value;
    reportUnreadData(readableTypeName(typeid(T)), describe(fallback));
    return fallback;
  }

 private:
  template <class T>
  static std::string describe(const T& value) {
    if constexpr (fmt::is_formattable<T>::value && !std::is_pointer_v<T>) {
      return fmt::format("{}", value);
    } else if constexpr (std::is_pointer_v<T>) {
      return value == nullptr ? "nothing" : "its default";
    } else {
      return "its default";
    }
  }
  void reportUnreadData(const std::string& wanted, const std::string& fallback) const;
};

// A dialog that reads one value of type Data from its opener: StartDialog reads a bool (whether
// a match can be resumed), DailyDialog an int (the streak day). Openers that name the dialog's
// type are checked when compiling (GameManager::OnShowDialog); those that go by path alone are
// checked when it opens, and a missing or mistyped value gives the dialog's fallback.
//
//   class DailyDialog : public DialogWith<int> {
//    public:
//     DailyDialog() : DialogWith(1) {}
//     void OnShow(DialogData shown) override {
//       DialogWith::OnShow(std::move(shown));
//       const int day = shownData();
//       ...
template <class Data>
class DialogWith : public BaseDialog {
 public:
  using ShownData = Data;

 protected:
  explicit DialogWith(Data fallback) : fallback_(std::move(fallback)) {}
  // The value of the last opening, or the fallback (with an error line).
  Data shownData() const { return dataOr<Data>(fallback_); }

 private:
  Data fallback_;
};

#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/log.h"
#include "engine/callback.h"
#include "engine/draw_list.h"

// What the table asks of the screens around it: dialogs, the message box, the notification, the
// adverts, the video reward button. The program binds each of them (app/), so the table never
// names the screens it opens; an unbound service is logged once per call and does nothing.
struct TableServices {
  // A yes/no message box; `onYes` runs when it is confirmed, declining only closes it.
  std::function<void(const std::string& title, const std::string& content, Callback<> onYes)>
      askYesNo;
  std::function<void(const std::string& content)> showNotification;
  std::function<void()> showInterstitial;
  // The start screen over the table; `isResume` offers its resume button.
  std::function<void(bool isResume)> openStart;
  std::function<void()> openSettings;
  std::function<void()> openHelp;
  // The background listener of the settings' theme choice: called at once with a theme chosen
  // earlier in the run, and on every later choice.
  std::function<void(Callback<SpriteId> listener)> addBackgroundListener;
  // Whether a dialog, the message box or an advert covers the table (keys then leave it alone).
  std::function<bool()> coversTable;
  // Closes the topmost dialog a player may close (Escape); false when there is none.
  std::function<bool()> closeTopDialog;
  // The video reward button on the table's top bar: hidden while a match is played.
  std::function<void()> joinGame;
  std::function<void()> leaveGame;
  // The application's store page, for the rate button.
  std::string storePage;
};

// The program's bindings, shared by every table object. Empty until the program binds them.
TableServices& tableServices();

// Calls `service` with `args` when it is bound; otherwise one warning naming it.
template <class... Signature, class... Args>
void callService(const std::function<void(Signature...)>& service, const char* name,
                 Args&&... args) {
  if (service) {
    service(std::forward<Args>(args)...);
    return;
  }
  logging::warning("The table's service \"{}\" is not bound; nothing happens", name);
}

/*
 * Runs a dialog's opening, layering and closing, and logs why an opener's value could not be read.
 */
#include "shell/base_dialog.h"

#include "engine/node.h"
#include "engine/sorting_layer.h"
#include "shell/game_manager.h"

void BaseDialog::OnShow(DialogData shown) {
  data = std::move(shown);
  // Data is stored first so that an override subscribing here can already read it.
  RegisterCallback();
}

void BaseDialog::Belong(std::string_view layerName, int order) {
  SortingLayer* surface = node().get<SortingLayer>();
  // A dialog without its own sorting surface is left as it is.
  if (surface == nullptr) return;
  surface->layer = std::string(layerName);
  surface->order = order;
}

void BaseDialog::OnHide() {
  UnRegisterCallback();
  node().setActive(false);
}

void BaseDialog::OnCloseDialog() {
  // Without a manager the request does nothing, and the dialog stays open.
  if (GameManager* manager = GameManager::Instance()) manager->OnHideDialog(*this);
}

void BaseDialog::reportUnreadData(const std::string& wanted, const std::string& fallback) const {
  // Emptiness is tested first, so the last branch is left with values of another type.
  if (!data.hasValue()) {
    logging::error("The dialog \"{}\" was opened without its data (a {}); it shows {}", node().name,
                   wanted, fallback);
  } else if (data.namesObjectGone()) {
    // Not a fault of the opener: what it named was destroyed while the dialog kept it.
    logging::warning("The dialog \"{}\" was given a screen object that is gone; it shows {}",
                     node().name, fallback);
  } else {
    logging::error("The dialog \"{}\" was given a {} where it reads a {}; it shows {}", node().name,
                   data.typeName(), wanted, fallback);
  }
}

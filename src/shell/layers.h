#pragma once

// The sorting layers of the shell, above the screens' "Default": the dialog container draws on
// kDialogLayer, the message box and the notification on kPopupLayer (the notification at order
// 1, over the box). The app lists them once, in this order, with Engine::setSortingLayers.
inline constexpr const char* kDialogLayer = "Dialogs";
inline constexpr const char* kPopupLayer = "Popups";

#pragma once

class Button;

// Whether a press could click `button` now: it is shown and interactable, and the pointer
// reaches it somewhere (it is not under a dialog, a box or an advert, nor wholly under a
// neighbour, as a hand card can be). The keyboard and the autoplayer
// act only through this, so they can do nothing a click could not.
bool canClick(Button& button);
// Clicks `button` when canClick says it could be; true when it did.
bool clickIfUsable(Button* button);

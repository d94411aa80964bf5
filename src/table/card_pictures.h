#pragma once

#include <string>
#include <string_view>

#include "engine/painter.h"
#include "engine/resources.h"

// The 52 card faces and the card back, painted by the program when it starts (there are no
// image files). A card on the table is about 80x112 canvas units and the deal's close-up shows
// it at 2.5 times that, so the pictures are painted at that larger size and stay crisp there.
inline constexpr int kCardPictureWidth = 200;
inline constexpr int kCardPictureHeight = 280;

// Where the pictures are registered: "Card/" + picture key ("Card/c3" is the 3♠), and the back.
std::string cardPicturePath(int card);
inline constexpr std::string_view kCardBackPath = "Card/back";

// A face: white with rounded corners, the rank and suit in the top-left corner and again,
// upside down, in the bottom-right; pips for 2 to 10, a framed letter for J, Q and K, one large
// pip for an ace. Diamonds and hearts are red, spades and clubs black.
void paintCardFace(Painter& painter, int card);
// The back: a patterned field in a deep blue inside a white border.
void paintCardBack(Painter& painter);

// Paints and registers all 53 pictures; returns how many could not be made (each one logged).
int addCardPictures(Sprites& sprites);

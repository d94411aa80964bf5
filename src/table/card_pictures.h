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

// The two decks: the classic one (diamonds and hearts red, spades and clubs black) and the
// four-colour one for players who mix suits up, whose clubs are green and diamonds blue.
enum class CardFaces { Classic, FourColour };

// Where the pictures are registered: "Card/" + picture key ("Card/c3" is the 3♠), and the back.
// The four-colour deck's clubs and diamonds are under kFourColourPrefix; its spades and hearts
// are the classic pictures.
std::string cardPicturePath(int card);
std::string cardPicturePath(int card, CardFaces faces);
inline constexpr std::string_view kCardBackPath = "Card/back";
inline constexpr std::string_view kFourColourPrefix = "CardFourColour/";

// A face: white with rounded corners, the rank and suit in the top-left corner and again,
// upside down, in the bottom-right; pips for 2 to 10, a framed letter for J, Q and K, one large
// pip for an ace, all in the suit's ink.
void paintCardFace(Painter& painter, int card, CardFaces faces = CardFaces::Classic);
// The back: a patterned field in a deep blue inside a white border.
void paintCardBack(Painter& painter);

// Registers all 53 pictures, each painted when first drawn or ahead of need on a later frame
// (Sprites::addDeferred): a start shows the table before its cards are dealt.
void addCardPictures(Sprites& sprites);
// Paints and registers the four-colour deck's 26 own faces, unless they are there already:
// painted when first asked for, so a start with the classic deck does not wait for them.
int addFourColourPictures(Sprites& sprites);

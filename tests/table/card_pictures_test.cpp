/*
 * Checks the card pictures from two sides: registered in a headless engine's sprite store, where
 * keys, ids and sizes are compared, and painted one by one onto a painter that draws nothing but
 * notes texts and bounds. The tests pick cards by number and rely on the id order: four ids to a
 * rank, from the 3s at 0 to the 2s at 48, with the suit given by id % 4.
 */
#include "table/card_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "rules/tl_utils.h"

namespace {

// Keeps every text a picture paints, and whether anything left the picture's bounds.
class RecordingPainter : public Painter {
 public:
  struct Text {
    std::string text;
    Vec2 centre;
    float size;
    Colour colour;
    bool upsideDown;
  };

  int width() const override { return kCardPictureWidth; }
  int height() const override { return kCardPictureHeight; }
  void clear(Colour) override {}
  void fillRect(RectF r, Colour) override { check(r); }
  void fillRoundedRect(RectF r, float, Colour) override { check(r); }
  void strokeRoundedRect(RectF r, float, float, Colour) override { check(r); }
  void fillCircle(Vec2 c, float radius, Colour) override {
    // A circle is checked by the square around it.
    check({c.x - radius, c.y - radius, 2 * radius, 2 * radius});
  }
  void fillRoundedRectGradient(RectF r, float, const LinearGradient&) override { check(r); }
  void fillSoftRoundedRect(RectF r, float, float, Colour) override { check(r); }
  void fillPolygon(std::span<const Vec2> points, Colour) override {
    // The corners are enough, since a polygon never reaches beyond its outermost points.
    for (Vec2 p : points) check({p.x, p.y, 0, 0});
  }
  void strokeLine(Vec2 from, Vec2 to, float, Colour) override {
    // Only the two ends are checked; the line's thickness is not counted.
    check({from.x, from.y, 0, 0});
    check({to.x, to.y, 0, 0});
  }
  void strokeArc(Vec2 c, float radius, float, float, float, Colour) override {
    // The box of the whole circle is checked, however short the arc, so an arc must leave room for
    // its full circle.
    check({c.x - radius, c.y - radius, 2 * radius, 2 * radius});
  }
  void text(std::string_view utf8, Vec2 centre, float size, Colour colour, bool,
            bool upsideDown) override {
    texts.push_back({std::string(utf8), centre, size, colour, upsideDown});
    // Text is not measured: a square with the text size as its side stands for it, the same for
    // "10" as for "A".
    check({centre.x - size / 2, centre.y - size / 2, size, size});
  }

  int count(const std::string& text) const {
    int n = 0;
    for (const Text& t : texts) n += t.text == text;
    return n;
  }

  std::vector<Text> texts;
  bool outside = false;

 private:
  // Allows half a unit beyond each edge. The flag stays set once any shape has gone outside, so
  // one look after painting covers the whole picture.
  void check(RectF r) {
    outside = outside || r.x < -0.5f || r.y < -0.5f || r.x + r.w > width() + 0.5f ||
              r.y + r.h > height() + 0.5f;
  }
};

// Indexed by card % 4, so the order must follow the ids: card 18 gives 2, a diamond.
const char* kSuits[] = {"♠", "♣", "♦", "♥"};

TEST(CardPictures, EveryCardAndTheBackAreRegisteredUnderTheirPictureKeys) {
  HeadlessBackend backend;
  Engine engine(backend);
  addCardPictures(engine.sprites());

  // A set drops duplicates, so 52 faces and the back reach 53 only when no two pictures share an
  // id.
  std::set<SpriteId> ids;
  for (int card = 0; card < 52; ++card) {
    const std::string path = "Card/" + TLUtils::convertCardToString(card);
    EXPECT_EQ(cardPicturePath(card), path);
    ASSERT_TRUE(engine.sprites().has(path)) << path;
    ids.insert(engine.sprites().get(path));
    // Id and size must be known without painting: after this loop "Card/c3" is still expected to
    // be unpainted.
    EXPECT_EQ(engine.sprites().size(engine.sprites().get(path)),
              (Vec2{kCardPictureWidth, kCardPictureHeight}));
  }
  ASSERT_TRUE(engine.sprites().has("Card/back"));
  ids.insert(engine.sprites().get("Card/back"));
  EXPECT_EQ(ids.size(), 53u);
  EXPECT_FALSE(ids.count(0));
  // Ids are handed out before the pictures are painted; frames paint them ahead of need.
  EXPECT_FALSE(engine.sprites().painted("Card/c3"));
  EXPECT_FALSE(engine.sprites().paintAhead(60));
  for (int card = 0; card < 52; ++card) EXPECT_TRUE(engine.sprites().painted(cardPicturePath(card)));
  // The keys the rest of the game asks for by name.
  for (const char* path : {"Card/c3", "Card/d1", "Card/a13", "Card/b2", "Card/d2"}) {
    EXPECT_TRUE(engine.sprites().has(path)) << path;
  }
}

TEST(CardPictures, FacesShowRankAndSuitInBothCornersTheLowerOneUpsideDown) {
  for (int card = 0; card < 52; ++card) {
    RecordingPainter painter;
    paintCardFace(painter, card);
    EXPECT_FALSE(painter.outside) << card;
    const std::string display = TLUtils::cardString(card);  // "10♦"
    const std::string suit = kSuits[card % 4];
    // Cuts the suit sign off by its length in bytes. "10♦" is five bytes and the sign three, which
    // leaves "10".
    const std::string rank = display.substr(0, display.size() - suit.size());

    int upright = 0, turned = 0;
    for (const RecordingPainter::Text& t : painter.texts) {
      // A picture card also paints its letter large, so only texts lying in a corner zone and
      // turned the right way for it are counted.
      if (t.text != rank) continue;
      const bool topLeft = t.centre.x < 60 && t.centre.y < 60;
      const bool bottomRight = t.centre.x > 140 && t.centre.y > 220;
      upright += topLeft && !t.upsideDown;
      turned += bottomRight && t.upsideDown;
    }
    EXPECT_EQ(upright, 1) << display;
    EXPECT_EQ(turned, 1) << display;
  }
}

// The ink a face's texts are painted in, by its strongest channel.
enum class Ink { Black, Red, Green, Blue };
// Black is what remains when no test matches, so any colour without a clearly dominant channel, a
// grey for instance, counts as black.
Ink inkOf(Colour c) {
  if (c.r > 0.6f && c.g < 0.3f && c.b < 0.3f) return Ink::Red;
  if (c.g > 0.4f && c.r < 0.2f && c.b < 0.3f) return Ink::Green;
  if (c.b > 0.6f && c.r < 0.2f) return Ink::Blue;
  return Ink::Black;
}

TEST(CardPictures, EachDeckPaintsEverySuitInItsOwnInk) {
  struct Case {
    CardFaces faces;
    Ink inks[4];  // spades, clubs, diamonds, hearts
  };
  const Case cases[] = {
      {CardFaces::Classic, {Ink::Black, Ink::Black, Ink::Red, Ink::Red}},
      {CardFaces::FourColour, {Ink::Black, Ink::Green, Ink::Blue, Ink::Red}},
  };
  for (const Case& c : cases) {
    // A number card, a picture and a 2 of each suit.
    for (int card : {0, 1, 2, 3, 36, 37, 38, 39, 48, 49, 50, 51}) {
      RecordingPainter painter;
      paintCardFace(painter, card, c.faces);
      // Without any text the loop below would pass having checked nothing.
      ASSERT_FALSE(painter.texts.empty());
      for (const RecordingPainter::Text& t : painter.texts) {
        EXPECT_EQ(inkOf(t.colour), c.inks[card % 4])
            << TLUtils::cardString(card) << " " << t.text << " four colours "
            << (c.faces == CardFaces::FourColour);
      }
    }
  }
}

TEST(CardPictures, TheFourColourDeckPaintsOnlyItsClubsAndDiamondsAndOnlyOnce) {
  HeadlessBackend backend;
  Engine engine(backend);
  // The classic pictures go in first, because spades and hearts of the four-colour deck keep the
  // classic paths.
  addCardPictures(engine.sprites());
  EXPECT_EQ(addFourColourPictures(engine.sprites()), 0);
  std::set<SpriteId> own;
  for (int card = 0; card < 52; ++card) {
    const std::string path = cardPicturePath(card, CardFaces::FourColour);
    ASSERT_TRUE(engine.sprites().has(path)) << path;
    // Remainders 1 and 2 are clubs and diamonds: 13 ranks of two suits make the 26 separate ids
    // expected below.
    const bool differs = card % 4 == 1 || card % 4 == 2;
    EXPECT_EQ(path != cardPicturePath(card), differs) << path;
    if (differs) own.insert(engine.sprites().get(path));
  }
  EXPECT_EQ(own.size(), 26u);
  addFourColourPictures(engine.sprites());
  // The set is sorted, so its first entry is the lowest of the 26 ids. Card 1, the 3 of clubs,
  // must have received that one and must still hold it after the second call.
  EXPECT_EQ(engine.sprites().get(cardPicturePath(1, CardFaces::FourColour)), *own.begin())
      << "asked again, the pictures painted before stay";
}

TEST(CardPictures, NumberCardsCarryTheirPipsAndPicturesTheirOwnMarks) {
  struct Case {
    int card;
    int pips;  // suit signs besides the two corner ones
  };
  // 3♠ 5♣ 7♦ 8♥ 9♠ 10♣ 2♦ (two pips), A♥ (one large pip), J♠ Q♦ K♥ (two in the frame).
  const Case cases[] = {{0, 3},  {9, 5},  {18, 7}, {23, 8}, {24, 9}, {29, 10},
                        {50, 2}, {47, 1}, {32, 2}, {38, 2}, {43, 2}};
  for (const Case& c : cases) {
    RecordingPainter painter;
    paintCardFace(painter, c.card);
    // The count takes in the two corner signs, hence the minus 2: the 9♠ paints eleven spades,
    // nine of them pips.
    EXPECT_EQ(painter.count(kSuits[c.card % 4]) - 2, c.pips) << TLUtils::cardString(c.card);
  }
  // Pips in the lower half point down, as on a printed card.
  RecordingPainter seven;
  paintCardFace(seven, 16);  // 7♠
  for (const RecordingPainter::Text& t : seven.texts) {
    // Signs of size 40 or less, such as small corner ones, are passed over. A pip exactly on the
    // line at 140 must be upright.
    if (t.text == "♠" && t.size > 40) {
      EXPECT_EQ(t.upsideDown, t.centre.y > 140) << t.centre.y;
    }
  }
  // An ace's pip is larger than any other card's.
  RecordingPainter ace;
  // Card 44 is the ace of spades: 44 / 4 = 11 ranks above the 3.
  paintCardFace(ace, 44);
  float largest = 0;
  for (const RecordingPainter::Text& t : ace.texts) largest = std::max(largest, t.size);
  EXPECT_GE(largest, 100);
  // Pictures show their letter large, once, upright.
  for (int card : {32, 36, 40}) {
    RecordingPainter face;
    paintCardFace(face, card);
    // These are the spades of three ranks in a row: 32 / 4 = 8 ranks above the 3 is the jack, then
    // queen and king.
    const std::string letter = card == 32 ? "J" : card == 36 ? "Q" : "K";
    int large = 0;
    // The size limit of 80 keeps the small corner letters out, so exactly one large letter may
    // remain.
    for (const RecordingPainter::Text& t : face.texts) large += t.text == letter && t.size >= 80;
    EXPECT_EQ(large, 1) << letter;
  }
}

TEST(CardPictures, TheBackStaysInsideThePicture) {
  RecordingPainter painter;
  paintCardBack(painter);
  // The back has no rank or suit to look for, so only the bounds flag is read.
  EXPECT_FALSE(painter.outside);
}

}  // namespace

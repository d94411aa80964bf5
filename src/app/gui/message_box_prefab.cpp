// "GUI/MessageBox": the message box in the kit's look.
#include <string>

#include "app/gui/fit_text.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "engine/engine.h"
#include "engine/sorting_layer.h"
#include "shell/layers.h"
#include "shell/message_box.h"

namespace gui {

namespace {

// Room inside the panel: the text keeps clear of the sides, the band and the buttons.
constexpr float kSideMargin = 30;
constexpr float kGap = 14;
constexpr float kButtonsAboveFoot = 62;  // the buttons' centre line, from the panel's bottom

struct BoxLayout {
  Vec2 panel;
  Vec2 textCentre;
  Vec2 textSize;
  float buttonsY;
  float buttonsApart;  // between the centres of "Không" and "Có"
};

BoxLayout layoutOf(DialogSize size) {
  const Vec2 panel = dialogSize(size);
  const float buttonsY = -panel.y / 2 + kButtonsAboveFoot;
  const float textTop = panel.y / 2 - kDialogTitleBand - kGap;
  const float textBottom = buttonsY + kCompactButtonSize.y / 2 + kGap;
  return {panel,
          {0, (textTop + textBottom) / 2},
          {panel.x - 2 * kSideMargin, textTop - textBottom},
          buttonsY,
          size == DialogSize::Small ? 200.0f : 260.0f};
}

// The box's pieces, as its builder made them.
struct BoxParts {
  NodeRef panel;
  Ref<Image> shadow, picture;
  NodeRef title, titleShadow, content, ok, left, right;
};

void place(const NodeRef& piece, Vec2 at, Vec2 size) {
  if (Node* child = piece.get()) {
    child->localPosition = {at.x, at.y, 0};
    child->rect.size = size;
  }
}

// Lays the panel's pieces out for a panel of `size`: the kit's picture of it, the title in its
// band, the text between the band and the buttons, the buttons along its foot.
void arrange(const BoxParts& box, DialogSize size) {
  if (!box.panel) return;
  const BoxLayout layout = layoutOf(size);
  Sprites& sprites = box.panel->engine().sprites();
  box.panel->rect.size = layout.panel;
  if (box.shadow) {
    place(box.shadow->node().ref(), {0, -kDialogShadowDrop},
          layout.panel + Vec2{2, 2} * kDialogShadowSpread);
    box.shadow->sprite = sprites.get(dialogShadowPath(size));
  }
  if (box.picture) {
    place(box.picture->node().ref(), {}, layout.panel);
    box.picture->sprite = sprites.get(dialogPath(size));
  }
  const float titleY = layout.panel.y / 2 - kDialogTitleBand / 2 + 1;
  const Vec2 titleSize{layout.panel.x - 140, kDialogTitleBand};
  place(box.title, {0, titleY}, titleSize);
  place(box.titleShadow, {1, titleY - 2}, titleSize);
  place(box.content, layout.textCentre, layout.textSize);
  place(box.ok, {0, layout.buttonsY}, kCompactButtonSize);
  place(box.left, {-layout.buttonsApart / 2, layout.buttonsY}, kCompactButtonSize);
  place(box.right, {layout.buttonsApart / 2, layout.buttonsY}, kCompactButtonSize);
}

// Gives a text the small panel when it fits there at the body size, the large one otherwise
// (where FitText shrinks a text still too long). It looks again whenever
// the text changes, before the frame is drawn.
class MessageBoxLayout : public Behaviour {
 public:
  Ref<Label> content;
  BoxParts parts;

 protected:
  void onFrame(float /*dt*/) override {
    if (!content || !parts.panel || content->text == laidOutFor_) return;
    laidOutFor_ = content->text;
    const DialogSize wanted =
        fitsAt(*content, theme::kBodySize, layoutOf(DialogSize::Small).textSize)
            ? DialogSize::Small
            : DialogSize::Large;
    if (wanted != size_) arrange(parts, wanted);
    size_ = wanted;
  }

 private:
  std::string laidOutFor_;
  DialogSize size_ = DialogSize::Small;
};

}  // namespace

void buildMessageBox(Node& root) {
  root.rect.fillParent();
  root.add<SortingLayer>().layer = kPopupLayer;
  makeOverlay(root, "Dim");
  const DialogPanel dialog = makeDialogPanel(root, "Panel", DialogSize::Small, "");
  Node& panel = dialog.root;
  const BoxLayout layout = layoutOf(DialogSize::Small);
  Label& content =
      makeText(panel, "Content", "", layout.textCentre, layout.textSize, TextRole::Body);
  FitText& fit = content.node().add<FitText>();
  fit.largest = theme::kBodySize;
  fit.smallest = theme::kSmallSize;

  MessageBox& box = root.add<MessageBox>();
  box.panel = panel;
  box.txtTitle = &dialog.title;
  box.txtContent = &content;
  // Each answer bound to the box's own; a question without an action drops the yes when shown.
  box.btnOk = &makeButton(panel, "Ok", {}, ButtonStyle::Primary, ButtonSize::Compact, TextKey::Ok,
                          Callback<>(box, &MessageBox::OnClickOk));
  box.btnLeft = &makeButton(panel, "Left", {}, ButtonStyle::Neutral, ButtonSize::Compact,
                            TextKey::No, Callback<>(box, &MessageBox::OnClickLeft));
  box.btnRight = &makeButton(panel, "Right", {}, ButtonStyle::Primary, ButtonSize::Compact,
                             TextKey::Yes, Callback<>(box, &MessageBox::OnClickRight));
  BoxParts parts{panel,
                 &dialog.shadow,
                 &dialog.picture,
                 dialog.title.node(),
                 dialog.titleShadow ? NodeRef(&dialog.titleShadow->node()) : NodeRef(),
                 content.node(),
                 box.btnOk->node(),
                 box.btnLeft->node(),
                 box.btnRight->node()};
  arrange(parts, DialogSize::Small);

  MessageBoxLayout& fitter = root.add<MessageBoxLayout>();
  fitter.content = &content;
  fitter.parts = std::move(parts);
}

}  // namespace gui

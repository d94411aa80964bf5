// The browser test's way to find what to tap: the page asks where an active button of a given
// name is, in canvas units, and maps that onto its own pixels. Only in the browser build.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/engine.h"

namespace {

Node* findActiveButton(Node& node, std::string_view name) {
  if (!node.activeInHierarchy() || node.destroyRequested()) return nullptr;
  if (node.name == name && node.get<Button>() != nullptr) return &node;
  for (const auto& child : node.children()) {
    if (Node* found = findActiveButton(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// "x y" of the button's centre from the canvas centre (y up), or "" when none is on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tl_locate_button(const char* name) {
  static std::string answer;
  answer.clear();
  Engine* engine = Engine::current();
  if (engine == nullptr || name == nullptr) return answer.c_str();
  for (const auto& root : engine->scene().roots()) {
    if (Node* found = findActiveButton(*root, name)) {
      const Vec3 at = found->worldPosition();
      answer = std::to_string(at.x) + " " + std::to_string(at.y);
      break;
    }
  }
  return answer.c_str();
}
#endif

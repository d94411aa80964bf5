/*
 * Passes the engine's questions and notices to the page through small JavaScript functions that
 * look up one object on Module at each call. Builds without Emscripten get fixed answers instead,
 * so callers need no conditionals.
 */
#include "engine/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page keeps its answers in Module.tienlen (web/index.html).
// clang-format off
EM_JS(int, tl_page_tab_lock, (), {
  const page = Module["tienlen"];
  return page && page.tabLock ? page.tabLock : 0;
});
EM_JS(int, tl_page_storage_refused, (), {
  const page = Module["tienlen"];
  return page && page.storageRefused ? 1 : 0;
});
// Does nothing when the page object or its hook is absent.
EM_JS(void, tl_page_ended, (), {
  const page = Module["tienlen"];
  if (page && page.ended) page.ended();
});
EM_JS(void, tl_page_persist, (), {
  const page = Module["tienlen"];
  if (page && page.persist) page.persist();
});
// clang-format on

// web/runtime_library.js: brings in the runtime functions SDL2 calls.
extern "C" void tl_keep_sdl_runtime();

namespace webpage {

// The call makes the link depend on tl_keep_sdl_runtime, so it must stay.
bool inBrowser() {
  tl_keep_sdl_runtime();
  return true;
}

// The numbers must match the page's; 0, given when nothing is set, falls to Unavailable.
TabLock tabLock() {
  switch (tl_page_tab_lock()) {
    case 1:
      return TabLock::Held;
    case 2:
      return TabLock::HeldElsewhere;
    default:
      return TabLock::Unavailable;
  }
}

bool storageRefused() { return tl_page_storage_refused() != 0; }

void persistDataDir() { tl_page_persist(); }

void runEnded() { tl_page_ended(); }

}  // namespace webpage

#else

namespace webpage {

bool inBrowser() { return false; }
TabLock tabLock() { return TabLock::Unavailable; }
bool storageRefused() { return false; }
void persistDataDir() {}
void runEnded() {}

}  // namespace webpage

#endif

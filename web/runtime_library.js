// Linked into the browser build with --js-library. SDL2's browser code calls these runtime
// functions without declaring them as its dependencies, so the game's own import does.
mergeInto(LibraryManager.library, {
  tl_keep_sdl_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  tl_keep_sdl_runtime: function () {},
});

// Functions of emscripten's own library that SDL's sound calls by name: a JavaScript
// function that depends on them brings them into the page.
mergeInto(LibraryManager.library, {
  tb_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tb_keep_sdl_helpers: function () {},
});

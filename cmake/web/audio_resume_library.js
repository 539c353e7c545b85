// emscripten's own helper resumes SDL's AudioContext once, from `touchstart`, `mousedown` or
// `keydown`; a phone's browser grants sound on none of the first two from a touch, and a single
// try that fails is never repeated. The audio device resumes it itself, from gestures that end
// (platform/audio/sdl/audio_device.cpp), so the helper does nothing here.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function (ctx, elements) {},
});

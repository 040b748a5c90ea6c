# The Learn mode: a frame of the falling-notes view over 2,000 notes (200 on screen), drawn at
# 1920x1080, with allocations counted; and a MIDI note-on to its sound through the frame loop.
pkg_check_modules(LEARN_BENCH_SDL REQUIRED IMPORTED_TARGET sdl2)
pellora_benchmark(learn_view_frame ${CMAKE_CURRENT_LIST_DIR}/learn_view_frame.cpp DEPS pellora_learn_screens pellora_host)
pellora_benchmark(learn_midi_to_sound ${CMAKE_CURRENT_LIST_DIR}/learn_midi_to_sound.cpp DEPS pellora_learn_screens pellora_host
  PkgConfig::LEARN_BENCH_SDL)
target_compile_definitions(learn_midi_to_sound PRIVATE PELLORA_SONGS_DIR="${CMAKE_SOURCE_DIR}/songs")

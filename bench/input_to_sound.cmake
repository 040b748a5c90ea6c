# Touch-, key- and MIDI-to-sound latency through the frame loop and the game screen (a plain timed executable).
pkg_check_modules(INPUT_TO_SOUND_SDL REQUIRED IMPORTED_TARGET sdl2)
pellora_benchmark(input_to_sound ${CMAKE_CURRENT_LIST_DIR}/input_to_sound.cpp DEPS pellora_playmode pellora_host PkgConfig::INPUT_TO_SOUND_SDL)

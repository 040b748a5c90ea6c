# Tap-to-sound latency through MidiPlayer and the real mixer (a plain timed executable).
pkg_check_modules(TAP_LATENCY_SDL REQUIRED IMPORTED_TARGET sdl2)
pellora_benchmark(tap_latency ${CMAKE_CURRENT_LIST_DIR}/tap_latency.cpp DEPS pellora_content PkgConfig::TAP_LATENCY_SDL)

# The tile run: the frame cost of play without drawing (with allocations counted), the drawing
# cost of the game screen, and the tap-to-sound latency through the real touch path.
pkg_check_modules(PLAY_BENCH_SDL REQUIRED IMPORTED_TARGET sdl2)
pellora_benchmark(play_frame ${CMAKE_CURRENT_LIST_DIR}/play_frame.cpp DEPS pellora_play pellora_audio PkgConfig::PLAY_BENCH_SDL)
pellora_benchmark(play_draw ${CMAKE_CURRENT_LIST_DIR}/play_draw.cpp DEPS pellora_play pellora_host)
pellora_benchmark(play_tap_latency ${CMAKE_CURRENT_LIST_DIR}/play_tap_latency.cpp DEPS pellora_play pellora_audio PkgConfig::PLAY_BENCH_SDL)
# What a tap asks of the game's single instances: the lookups and the tap's service calls.
pellora_benchmark(play_services ${CMAKE_CURRENT_LIST_DIR}/play_services.cpp DEPS pellora_play pellora_audio PkgConfig::PLAY_BENCH_SDL)

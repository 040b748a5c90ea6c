# The song pipeline: note extraction throughput and tile building. SmfBuilder makes the songs.
pellora_benchmark(midi_parse ${CMAKE_CURRENT_LIST_DIR}/midi_parse.cpp DEPS pellora_content pellora_midi)
target_sources(midi_parse PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SmfBuilder.cpp)
pellora_benchmark(midi_tiles ${CMAKE_CURRENT_LIST_DIR}/midi_tiles.cpp DEPS pellora_play pellora_content)
target_sources(midi_tiles PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SmfBuilder.cpp)

# The timeline game: the frame cost with 200 notes in flight (with allocations counted), and the
# drift between the recording and the notes over a whole song on a sound card.
pellora_benchmark(timeline_frame ${CMAKE_CURRENT_LIST_DIR}/timeline_frame.cpp DEPS pellora_timeline_game)
target_sources(timeline_frame PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SmfBuilder.cpp)
pellora_benchmark(timeline_drift ${CMAKE_CURRENT_LIST_DIR}/timeline_drift.cpp DEPS pellora_timeline_game pellora_host)

pellora_benchmark(tween_bench ${CMAKE_CURRENT_LIST_DIR}/tween.cpp DEPS pellora_tween)

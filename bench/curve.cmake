pellora_benchmark(curve_bench ${CMAKE_CURRENT_LIST_DIR}/curve.cpp DEPS pellora_curve)

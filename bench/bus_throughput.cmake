pellora_benchmark(bench_bus_throughput ${CMAKE_CURRENT_SOURCE_DIR}/bus_throughput.cpp DEPS pellora_bus)

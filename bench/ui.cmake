pellora_benchmark(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui.cpp DEPS pellora_ui)

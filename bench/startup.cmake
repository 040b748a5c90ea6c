if(TARGET pellora_tile_screens AND TARGET pellora_host)
  pellora_benchmark(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup.cpp DEPS pellora_tile_screens pellora_host)
endif()

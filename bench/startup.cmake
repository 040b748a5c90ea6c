if(TARGET pellora_flow AND TARGET pellora_host)
  pellora_benchmark(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup.cpp DEPS pellora_flow pellora_host)
endif()

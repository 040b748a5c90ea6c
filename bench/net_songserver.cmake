if(TARGET pellora_songserver_lib)
  pellora_benchmark(net_songserver_bench ${CMAKE_CURRENT_LIST_DIR}/net_songserver.cpp
    DEPS pellora_songserver_lib pellora_net)
endif()

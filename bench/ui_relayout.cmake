if(TARGET pellora_songserver_lib AND TARGET pellora_tile_screens)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  pellora_benchmark(ui_relayout_bench ${CMAKE_CURRENT_LIST_DIR}/ui_relayout.cpp
    DEPS pellora_tile_screens pellora_content pellora_progression pellora_play pellora_host pellora_songserver_lib PkgConfig::HTTPLIB)
endif()

pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pellora_benchmark(net_webclient_bench ${CMAKE_CURRENT_LIST_DIR}/net_webclient.cpp DEPS pellora_net PkgConfig::HTTPLIB)

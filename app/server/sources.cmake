# plovinar-server: the shared platform server. The library is what the tests start in-process.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
find_package(OpenSSL REQUIRED)
add_library(plovinar_server_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/GuardedServer.cpp ${CMAKE_CURRENT_LIST_DIR}/PlovinarServer.cpp)
target_include_directories(plovinar_server_lib PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(plovinar_server_lib PUBLIC plovinar_services PkgConfig::HTTPLIB PRIVATE OpenSSL::Crypto OpenSSL::SSL)
add_executable(plovinar-server ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/ServerOptions.cpp)
target_link_libraries(plovinar-server PRIVATE plovinar_server_lib plovinar_cli)

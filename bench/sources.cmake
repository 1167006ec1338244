# Benchmark programs. scripts/bench runs every plovinar_bench_* binary.
function(plovinar_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE plovinar_scenes plovinar_game plovinar_services plovinar_engine
    benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

plovinar_bench(plovinar_bench_core core/CoreBench.cpp)
plovinar_bench(plovinar_bench_tween tween/TweenBench.cpp)
plovinar_bench(plovinar_bench_animation animation/AnimationBench.cpp)
plovinar_bench(plovinar_bench_economy economy/EconomyBench.cpp)
plovinar_bench(plovinar_bench_physics physics/PhysicsBench.cpp)
plovinar_bench(plovinar_bench_scenes scenes/MainSceneFrameBench.cpp)
plovinar_bench(plovinar_bench_coins scenes/CoinsAtScaleBench.cpp)
plovinar_bench(plovinar_bench_player player/StartupBench.cpp)

# plovinar-server under load, on SQLite and on a private PostgreSQL cluster.
plovinar_bench(plovinar_bench_server server/ServerBench.cpp ${CMAKE_SOURCE_DIR}/tests/support/PostgresCluster.cpp)
target_link_libraries(plovinar_bench_server PRIVATE plovinar_server_lib PkgConfig::LIBPQ)
target_include_directories(plovinar_bench_server PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(plovinar_bench_server PRIVATE PLOVINAR_PG_BINDIR="${PLOVINAR_PG_BINDIR}")

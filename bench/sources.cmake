# Benchmark programs. scripts/bench runs every plovinar_bench_* binary.
function(plovinar_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE plovinar_scenes plovinar_game plovinar_services plovinar_engine
    benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

plovinar_bench(plovinar_bench_core core/CoreBench.cpp)
plovinar_bench(plovinar_bench_tween tween/TweenBench.cpp)
plovinar_bench(plovinar_bench_economy economy/EconomyBench.cpp)
plovinar_bench(plovinar_bench_physics physics/PhysicsBench.cpp)
plovinar_bench(plovinar_bench_scenes scenes/MainSceneFrameBench.cpp)
plovinar_bench(plovinar_bench_coins scenes/CoinsAtScaleBench.cpp)
plovinar_bench(plovinar_bench_player player/StartupBench.cpp)

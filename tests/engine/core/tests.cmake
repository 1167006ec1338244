list(APPEND ENGINE_TESTS
  engine/core/DelegateTest.cpp
  engine/core/ApplicationPauseTest.cpp
  engine/core/ContractTest.cpp
  engine/core/LifecycleTest.cpp
  engine/core/MainThreadDispatcherTest.cpp
  engine/core/RoutineTest.cpp
  engine/core/SlabHeapTest.cpp
  engine/core/LogTest.cpp
  engine/core/Utf8Test.cpp
)

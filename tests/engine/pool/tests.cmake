list(APPEND ENGINE_TESTS
  engine/pool/PoolTest.cpp
)

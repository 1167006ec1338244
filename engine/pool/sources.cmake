list(APPEND ENGINE_SOURCES
  pool/Pool.cpp
)

list(APPEND ENGINE_TESTS
  engine/physics/CoinHeapTest.cpp
  engine/physics/ContactEventTest.cpp
  engine/physics/ColliderShapeTest.cpp
  engine/physics/DeterminismTest.cpp
  engine/physics/DiscContactTest.cpp
  engine/physics/PusherTest.cpp
  engine/physics/RaycastTest.cpp
  engine/physics/RigidbodyTest.cpp
)

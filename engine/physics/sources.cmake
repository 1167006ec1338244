list(APPEND ENGINE_SOURCES
  physics/BoxCollider.cpp
  physics/CapsuleCollider.cpp
  physics/Collider.cpp
  physics/Collision.cpp
  physics/CylinderCollider.cpp
  physics/DiscCollisionAlgorithm.cpp
  physics/DiscShape.cpp
  physics/MeshCollider.cpp
  physics/Physics.cpp
  physics/PhysicsWorld.cpp
  physics/PlaneCollider.cpp
  physics/RaycastHit.cpp
  physics/Rigidbody.cpp
  physics/SphereCollider.cpp
)

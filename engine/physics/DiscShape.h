#pragma once
// Internal (Bullet side): the shape of a coin-like cylinder, a "rounded disc".
//
// A cylinder of radius r and half height h with a collision margin of exactly h: a flat core disc
// of radius r - h swept by a sphere of radius h. Its outline is the cylinder's with the rim
// rounded. DiscCollisionAlgorithm recognises it by its user index and computes its contacts with
// discs, boxes and planes; other pairs use Bullet's convex algorithms on the same geometry.
//
// Its bounds are swept along the distance the body may travel in the coming substep (and grown by
// how far its rim may turn), so that the broadphase pairs a fast coin with what it is about to
// hit before it can pass through it.
#include <btBulletCollisionCommon.h>

namespace engine {

class DiscShape : public btCylinderShape {
 public:
  static constexpr int kUserIndex = 0x44495343;  // "DISC"

  DiscShape(btScalar radius, btScalar halfHeight);

  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;

  // sweep: world-space travel of the coming substep; turn: how far the rim may move by rotation.
  void SetSweep(const btVector3& sweep, btScalar turn);
  // Radius of the bounding sphere of the swept bounds (what getBoundingSphere gives), kept from
  // the last SetSweep: contact generation asks for it for every pair of the disc.
  btScalar sweptRadius() const { return _sweptRadius; }

  // The first point where the segment from..to enters the disc at pose: its fraction along the
  // segment and the outward normal there. A segment starting inside does not hit it (as with
  // Bullet's convex casts).
  bool RayTest(const btTransform& pose, const btVector3& from, const btVector3& to, btScalar& fraction,
               btVector3& normal) const;

  static bool Is(const btCollisionShape* shape) {
    return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE && shape->getUserIndex() == kUserIndex;
  }

 private:
  btVector3 _sweep{0, 0, 0};
  btScalar _turn = 0;
  btScalar _sweptRadius = 0;
};

}  // namespace engine

#pragma once
// Internal (Bullet side): contacts of rounded discs (DiscShape, the coins) with rounded discs,
// boxes and static planes.
//
// Why our own: Bullet's convex/convex path (GJK/EPA) gives one new point per step for a thin
// cylinder, so a coin lying on another needs several steps to gather a manifold, rocks while it
// does, and costs microseconds per pair. Here:
//  - Face contacts (the disc within 15 degrees of parallel to the other face, footprints clearly
//    overlapping): four points on the disc's rim, fixed in the disc's own frame so the manifold
//    keeps matching them step after step (one of two sets 45 degrees apart, whichever reaches
//    lower, with hysteresis). A rim point over the other face uses that face's normal; one past
//    the other disc's rim is moved to that rim, which then lies under this disc's face and uses
//    this disc's normal. A coin leaning with its rim on another coin's face thus gets exactly
//    the face normal and no sideways push.
//  - Edge contacts (tilted discs, rims meeting): the exact closest points of the two core discs
//    (the rim of one against the other disc, searched analytically, then along the rim angle).
//  - Boxes: each rim point is a sphere of the disc's margin against the box (the nearest face,
//    or the edge it hangs over); planes likewise.
//  - Speculative points: when the pair is not touching but the closing speed could bring it
//    together within the substep, up to four points with their (positive) distance go into a
//    second manifold renewed every substep; the solver then stops the approach at contact.
//    Together with DiscShape's widened bounds this keeps thrown coins from tunnelling.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <cstdint>

namespace engine {

class DiscCollisionAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  enum class Other : std::uint8_t { Disc, Box, Plane };

  DiscCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, Other other, bool discIsBody1);
  ~DiscCollisionAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Create functions for every pair the algorithm handles; pairs without a disc fall back to
  // the configuration's own algorithm. Must outlive the dispatcher it is registered with.
  class Registry {
   public:
    void Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

   private:
    struct Func : btCollisionAlgorithmCreateFunc {
      btCollisionAlgorithmCreateFunc* fallback = nullptr;
      btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1) override;
    };
    Func _funcs[5];
  };

  struct Disc {
    btVector3 c;  // centre
    btVector3 n;  // axis (unit)
    btScalar R;   // core radius
    btScalar m;   // margin (half height)
  };

  // Geometry helpers, public for the tests of the generator.
  static btVector3 ClosestOnDisc(const Disc& d, const btVector3& p, bool* inside = nullptr);
  static btScalar DistanceToDisc2(const Disc& d, const btVector3& p);
  // Closest points of a's rim and disc b (p on a's rim, q on b); the squared distance.
  static btScalar RimToDisc(const Disc& a, const btMatrix3x3& basisA, const Disc& b, btVector3& p, btVector3& q);

 private:
  void CollideDiscDisc(const Disc& a, const btMatrix3x3& ba, const Disc& b, const btMatrix3x3& bb);
  void CollideDiscBox(const Disc& a, const btMatrix3x3& ba, const btTransform& box, const btVector3& halfExtents);
  void CollideDiscPlane(const Disc& a, const btMatrix3x3& ba, const btVector3& normal, const btVector3& onPlane);
  void FacePoints(const Disc& a, const btMatrix3x3& ba, const btVector3& towardsA, btVector3 out[4]);
  // A candidate contact in disc terms: point on the other shape, normal from it to the disc.
  void Emit(const btVector3& pointOnOther, const btVector3& normalToDisc, btScalar depth);
  void Deliver(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, btManifoldResult* result);

  // Kept small (40 bytes; the scratch of a call lives outside): a heap of coins holds an
  // algorithm for each of its tens of thousands of pairs.
  btPersistentManifold* _manifold = nullptr;
  btPersistentManifold* _speculative = nullptr;
  btScalar _baseThreshold = 0;
  Other _other;
  bool _discIsBody1;
  std::uint8_t _faceSet = 0;
};

}  // namespace engine

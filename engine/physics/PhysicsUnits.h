#pragma once
// World unit, step and tolerances of the physics world: the one place they are decided.
//
// Game code works in metres, seconds and kilograms (gravity (0, -9.81, 0)). Coins are the
// hardest objects the game simulates: 2.5 cm across and 2 mm thick, resting and stacking by the
// hundred on a table while others are thrown at 4-6 m/s. Bullet's own guidance is to keep moving
// shapes roughly between 0.1 and 10 units, because several of its tolerances are absolute
// (collision margins, GJK/EPA epsilons, the penetration thresholds of the solver), and to raise
// the simulation rate for small objects (a 1 cm die needs about 300 Hz at earth gravity).
//
// Decisions:
//  - Scale: Bullet runs in centimetres, worldScale = 100 Bullet units per game metre. A coin is
//    2.5 x 0.2 units, a table of 1 m is 100 units; gravity becomes 981 units/s^2. Every value
//    crossing the boundary is converted (lengths and linear velocities x100, forces and impulses
//    x100, torques x10^4; angles and masses unchanged). The laws of motion are scale-free, so
//    this changes no motion, only how Bullet's absolute tolerances compare with the coins.
//  - Step: Bullet is stepped once per engine fixed step (0.02 s by default), split internally
//    into substeps of at most maxSubstep = 4 ms (five per 0.02 s step, 250 Hz). At 50 Hz gravity
//    moves a resting coin 3.9 mm per step, twice its thickness; at 250 Hz it is 0.16 mm. Forces
//    added for a fixed step act on every substep; kinematic bodies move a fifth of the way each
//    substep, so pushers push smoothly. Contacts are tracked per substep and delivered after the
//    fixed step.
//  - Coins: a cylinder no taller than its radius is a "rounded disc": a flat core disc with a
//    margin equal to half its height (its outline is exactly the cylinder's, with edges rounded
//    by that radius). Coin/coin, coin/box and coin/plane contacts come from our own generator
//    (DiscCollisionAlgorithm), which gives full four-point manifolds for coins lying on faces
//    (stable stacks) and exact edge contacts; it also adds speculative points for coins about to
//    meet within a substep, and coin bounds are swept ahead by their reach, so coins thrown at
//    several metres per second do not pass through 2 mm of coin or a table (other shapes in
//    continuous mode use Bullet's swept sphere instead).
//  - Broadphase: sweep and prune over worldExtent (exact bounds: a fast coin's widened bounds
//    are dropped as soon as it slows, so it holds on to no stale pairs).
//  - Solver: up to 15 iterations, split impulse for every penetration with erp2 0.8 (no energy
//    added by position correction), friction anchors on dynamic bodies (a resting coin keeps its
//    grip points, so heaps do not creep), friction and bounciness combined by average. Each
//    island is solved on its own and stops early once an iteration changes no contact velocity
//    by more than solverResidual (3 mm/s): an island nearly at rest needs a few iterations, a
//    fresh impact all of them. 3 mm/s keeps the heap's overlaps as they were with all 15
//    iterations and a coin lying on the table below 1 mm/s; 2 cm/s lets the heap's lower layers
//    sink past 0.8 mm.
//    Contacts are warm-started with all of their last impulse (Bullet keeps 85 % by default):
//    the persistent grip points make it nearly right, a heap of 200 comes to rest in 2.2 s
//    instead of 2.9 s and presses 0.1-0.3 mm into the table instead of 0.2-0.35 mm.
//  - Islands: awake bodies join an island when their manifolds hold contact points (speculative
//    ones included), not when their bounds overlap. A sleeping body joins no island: it is a fixed
//    support for the awake bodies touching it (held with infinite mass through the solve) until a
//    kinematic body touches it or a body moves against it faster than wakeSpeed (5 cm/s) at a
//    contact reached within the substep. Woken so, it keeps its sleep window, and it sleeps again
//    on its own, without waiting for its island, once it has been calm for struckSleepTime (0.1 s)
//    and moves slower than wakeSpeed (at once if it was not shoved out of its window). It was
//    resting a moment ago, and anything falling or tipping under gravity leaves the window within a
//    few hundredths of a second, so a tenth of a second tells a coin that has settled again; a coin
//    still moving keeps the full sleepTime. Measured: with 50 coins landing on 300 resting ones, 67
//    bodies awake on average instead of 79. A body woken so wakes a sleeping one only when it moves
//    against it faster than struckWakeSpeed (30 cm/s): a coin knocked out of place does, one
//    settling into its new place does not. A group of woken coins in a deep heap sags at a few
//    centimetres per second while the solver's iterations catch up with the weight above it; at
//    wakeSpeed each sagging coin woke the coins around it, so one coin landing on a heap of 1,000
//    woke up to 500 of them (an avalanche that fed itself) instead of 10-20. A body pressed deeper
//    than pressedDepth (0.7 mm; a small heap at rest presses 0.5-0.65 mm at most) into a sleeping
//    one wakes it, unless that one is pressed so by others too, and a body woken by a contact does
//    not take the quick sleep while pressed so: a coin shoved 0.9 mm into a held coin otherwise
//    fell asleep so, the overlap frozen. The lower layers of a heap of thousands press 0.7-1.2 mm
//    into each other under its weight (the solver's iterations do not carry that weight down
//    exactly); waking there by pressing alone, each coin woke the next, and one knock woke over a
//    thousand coins that could not sleep again (3,000 coins: 21 ms a frame, 320 awake, instead of
//    1.3 ms, 28). The coins of a heap all touch: a coin landing on a resting heap of 120 wakes
//    10-17 coins, most for a step or two, instead of all 120 until it rests, and nothing sinks
//    further. A kinematic body moving into a body (faster than driveSpeed) wakes it and, through
//    any chain of contacts, the bodies lying ahead of it in the direction of the push (within 60
//    degrees) or on top of it, so a pusher however slow pushes a row of coins along, with the coins
//    lying on them, instead of squeezing the first onto the next; a coin lifted out of a heap lifts
//    the coins lying on it and wakes nothing else (waking every body joined through contacts woke a
//    whole heap of 1,400 at once). A body that goes or is moved wakes what rests on it, so that
//    falls. Sleeping bodies are not visited at all: a substep integrates, collides and solves the
//    awake and kinematic bodies and their pairs and manifolds only.
//  - Sleep: a body sleeps when it has stayed within sleepDistance and sleepAngle of where it was
//    for sleepTime, moves slower than wakeSpeed, and every body it touches has settled too (asleep,
//    static, or itself that long in its window); jitter of a few tenths of a millimetre does not
//    keep a heap awake, steady motion does. A body that has stayed within jitterDistance (2 mm) and
//    jitterAngle (20 degrees) for jitterTime (1 s) counts as calm too: a coin lying across the rims
//    of two others can rock on them for ever (the solver's contact points come and go under it),
//    and it and its two supports then never slept; anything sliding, rolling, spinning or falling
//    leaves that window within the second. It does not wait for its whole island: under a steady
//    rain of coins the awake bodies of a heap formed one island that never came to rest all at
//    once, so every coin that landed stayed awake (300 of 600 awake, growing with the heap); now
//    the settled part of the heap sleeps and holds up the rest. Measured: 200 coins dropped as a
//    heap rest after about 2-3.5 s, the deepest overlap about 0.2-0.3 mm into the table and
//    0.5-0.65 mm between two coins of the heap's lower layers.
namespace engine {

struct PhysicsUnits {
  // Bullet units per game metre.
  static constexpr float worldScale = 100.0f;
  // Longest substep, seconds.
  static constexpr float maxSubstep = 0.004f;
  static constexpr int solverIterations = 15;
  // An island's iterations stop once no contact velocity changes by more (metres per second).
  static constexpr float solverResidual = 0.003f;
  // Collision margin of boxes, thick cylinders and meshes, metres (capped to a fifth of the
  // smallest half size).
  static constexpr float defaultMargin = 0.0004f;
  // Cylinders with height <= radius * discRatio are rounded discs (coins).
  static constexpr float discRatio = 1.0f;
  // Speculative reach: closing speed x substep x this factor.
  static constexpr float speculativeFactor = 1.5f;
  // Sleeping: displacement window.
  static constexpr float sleepDistance = 0.001f;  // metres
  static constexpr float sleepAngle = 0.05f;      // radians
  static constexpr float sleepTime = 0.3f;        // seconds
  // A body that stays this near where it was for jitterTime counts as calm: it rocks or jitters
  // in place (metres, radians, seconds).
  static constexpr float jitterDistance = 0.002f;
  static constexpr float jitterAngle = 0.35f;
  static constexpr float jitterTime = 1.0f;
  // A body woken by a contact (it was resting) sleeps again once calm this long (seconds).
  static constexpr float struckSleepTime = 0.1f;
  // A sleeping body wakes when a body touching it moves against it faster (metres per second).
  static constexpr float wakeSpeed = 0.05f;
  // The same for a body that was itself woken by a contact (metres per second).
  static constexpr float struckWakeSpeed = 0.3f;
  // A body pressed deeper than this into a sleeping one wakes it (unless that one is pressed so
  // by others too), and a body woken by a contact does not take its quick sleep while pressed so
  // (metres).
  static constexpr float pressedDepth = 0.0007f;
  // A kinematic body moving into a body faster than this wakes every body touching it through
  // contacts (metres per second).
  static constexpr float driveSpeed = 0.001f;
  // Contact begin: a pair starts touching when its closest points are within touchDistance and
  // stops when they are farther than separateDistance apart (metres).
  static constexpr float touchDistance = 0.0001f;
  static constexpr float separateDistance = 0.001f;
  // Below this closing speed contacts do not bounce (metres per second).
  static constexpr float bounceThreshold = 0.5f;
  // Broadphase: the region it sorts (metres from the origin on each axis; objects beyond are
  // clamped to its border) and the most collision objects at once.
  static constexpr float worldExtent = 1000.0f;
  static constexpr unsigned maxObjects = 65536;
  // Longest ray tested, metres (an "infinite" ray is cut here).
  static constexpr float maxRayDistance = 1.0e6f;
};

}  // namespace engine

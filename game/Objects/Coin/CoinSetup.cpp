/*
 * Reads the authored coin settings from JSON and turns them into what a scene runs on: a prefab
 * that assembles a complete coin, and numbers copied onto a spawner and an upkeep component.
 * Control starts at RegisterLoader, which must have run before Resources can load a set-up; the
 * loader then hands the parsed file to FromJson, which fills one CoinSetup. CoinTemplate and the
 * two ApplyTo overloads only read that object, so they can be called repeatedly, and they hand out
 * copies: a set-up edited later changes neither templates already made nor components already
 * configured.
 */
#include "Objects/Coin/CoinSetup.h"

#include "Common/AI/Hurtable.h"
#include "Common/CollisionSound.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinMaintainer.h"
#include "Objects/Coin/CoinMovableToUI.h"
#include "Objects/Coin/CoinSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

namespace Objects::Coin {

using engine::ContentObject;
using engine::ContentValue;

namespace {

// The failure is reported through the content object that named the path, so the error is tied to
// the place in the JSON and a missing clip stops the load instead of leaving a silent coin.
engine::Ref<engine::AudioClip> Sound(const ContentObject& r, const std::string& path) {
  engine::Ref<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(path);
  if (!clip) r.Fail("names \"" + path + "\", which cannot be loaded");
  return clip;
}

// Keeps the order of the array. An empty array gives an empty list, while a single path that
// cannot be loaded fails the whole set-up.
std::vector<engine::Ref<engine::AudioClip>> Sounds(const ContentObject& r, std::string_view key) {
  std::vector<engine::Ref<engine::AudioClip>> out;
  for (const ContentValue& v : r.Array(key)) out.push_back(Sound(r, v.String()));
  return out;
}

// The mesh of a unit primitive cylinder is 1 across and 2 high.
constexpr float kCylinderMeshDiameter = 1.0f;
constexpr float kCylinderMeshHeight = 2.0f;

}  // namespace

// The name lists given to Object are the members the content may hold, so a new setting has to be
// added to its list here as well as read below.
std::shared_ptr<CoinSetup> CoinSetup::FromJson(const ContentValue& json, const std::string& setupName) {
  const ContentObject r = json.Object({"coin", "spawner", "upkeep"});
  auto setup = std::make_shared<CoinSetup>(setupName);

  const ContentObject c = r.Member("coin").Object({"radius", "height", "mass", "color", "layer", "value", "spawnSounds", "despawnSound", "hitSounds",
                        "hitSpeed", "useRandAngularVelocity", "minRandAngularVelocity", "maxRandAngularVelocity",
                        "flyTime", "finalScale", "arrivalSound"});
  setup->coin.radius = c.Float("radius");
  setup->coin.height = c.Float("height");
  setup->coin.mass = c.Float("mass");
  const std::vector<ContentValue> rgb = c.Array("color");
  // Checked before rgb is indexed. The content has no alpha: the fourth component is fixed at 1,
  // so a coin's colour is opaque.
  if (rgb.size() != 3) c.Member("color").Fail("is not three numbers");
  setup->coin.color = {rgb[0].Float(), rgb[1].Float(), rgb[2].Float(), 1.0f};
  setup->coin.layer = c.Int("layer");
  setup->coin.value = c.Int("value");
  setup->coin.spawnSounds = Sounds(c, "spawnSounds");
  // An empty text means no despawn sound and leaves the reference null. The arrival sound below
  // has no such exception and must name a clip that loads.
  if (const std::string sound = c.String("despawnSound"); !sound.empty()) setup->coin.despawnSound = Sound(c, sound);
  setup->coin.hitSounds = Sounds(c, "hitSounds");
  setup->coin.hitSpeed = c.Float("hitSpeed");
  setup->coin.useRandAngularVelocity = c.Bool("useRandAngularVelocity");
  setup->coin.minRandAngularVelocity = c.Float("minRandAngularVelocity");
  setup->coin.maxRandAngularVelocity = c.Float("maxRandAngularVelocity");
  setup->coin.flyTime = c.Float("flyTime");
  setup->coin.finalScale = c.Float("finalScale");
  setup->coin.arrivalSound = Sound(c, c.String("arrivalSound"));

  const ContentObject s = r.Member("spawner").Object({"randomSpawnIntervalMin", "randomSpawnIntervalMax"});
  setup->randomSpawnIntervalMin = s.Float("randomSpawnIntervalMin");
  setup->randomSpawnIntervalMax = s.Float("randomSpawnIntervalMax");

  const ContentObject u = r.Member("upkeep").Object({"checkInterval", "countToMaintainList", "secondsBeforeCheckNotify"});
  setup->checkInterval = u.Float("checkInterval");
  for (const ContentValue& n : u.Array("countToMaintainList")) setup->countToMaintainList.push_back(n.Int());
  // At least one threshold is required; the order and range of the thresholds are not checked
  // here.
  if (setup->countToMaintainList.empty()) u.Member("countToMaintainList").Fail("holds no threshold");
  setup->secondsBeforeCheckNotify = u.Float("secondsBeforeCheckNotify");
  return setup;
}

// The builder captures the settings by value and shares ownership of the mesh and material, so the
// prefab keeps working after this CoinSetup is gone.
std::shared_ptr<engine::Prefab> CoinSetup::CoinTemplate(engine::Ref<IntEventChannelSO> coinChange) const {
  // The template keeps its own copy of the settings, and the mesh and material every coin of it
  // draws with: the unit cylinder mesh scaled to the coin, on the coin's own object (whose scale
  // the pool restores and the flight shrinks), one material of the coin's colour.
  const CoinParameters s = coin;
  auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder);
  mesh->SetName("Coin");
  // With radius 0.0125 and height 0.002 the factors are 0.025, 0.001 and 0.025: the unit cylinder,
  // 1 across and 2 high, becomes 0.025 across and 0.002 high, the same size as the collider below.
  const engine::Vector3 size(2 * s.radius / kCylinderMeshDiameter, s.height / kCylinderMeshHeight,
                             2 * s.radius / kCylinderMeshDiameter);
  // The size goes into the vertices, leaving the object's scale at its own value. The bounds must
  // be recalculated afterwards, or they would still describe the unit cylinder.
  for (engine::Vector3& v : mesh->vertices) v = engine::Vector3::Scale(v, size);
  mesh->RecalculateBounds();
  auto material = std::make_shared<engine::Material>("Coin");
  material->SetColor(s.color);
  return std::make_shared<engine::Prefab>("Coin", [s, coinChange, mesh, material](engine::GameObject& root) {
    root.SetLayer(s.layer);
    auto* shape = root.AddComponent<engine::CylinderCollider>();
    shape->SetRadius(s.radius);
    shape->SetHeight(s.height);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(s.mass);
    // A coin is thin for its speed: at 6 m/s it covers a thickness of 0.002 m in about a third of
    // a millisecond, so checking only where it stands at each step could let it pass through a
    // surface.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root.AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* source = root.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* hit = root.AddComponent<CollisionSound>();
    hit->collisionClip = s.hitSounds;
    hit->velThresholdToPlay = s.hitSpeed;
    root.AddComponent<Common::AI::Hurtable>();
    auto* pooled = root.AddComponent<Coin>();
    pooled->value = s.value;
    pooled->SpawnSound = s.spawnSounds;
    pooled->DespawnSound = s.despawnSound;
    pooled->useRandAngularVelocity = s.useRandAngularVelocity;
    pooled->minRandAngularVelocity = s.minRandAngularVelocity;
    pooled->maxRandAngularVelocity = s.maxRandAngularVelocity;
    auto* flight = root.AddComponent<CoinMovableToUI>();
    flight->param.flyTime = s.flyTime;
    flight->param.finalScale = s.finalScale;
    flight->coinChangeEvent = coinChange;
    flight->moveCompleteSound = s.arrivalSound;
    // A quarter turn about x takes the up axis (0, 1, 0) to the forward axis (0, 0, 1).
    flight->faceTurn = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);  // the disc's face is its up axis
  });
}

// Only the bounds change. An idle interval the spawner has already drawn stays in force until its
// next coin.
void CoinSetup::ApplyTo(CoinSpawner& spawner) const {
  spawner.RandomSpawnIntervalMin = randomSpawnIntervalMin;
  spawner.RandomSpawnIntervalMax = randomSpawnIntervalMax;
}

void CoinSetup::ApplyTo(CoinMaintainer& upkeep) const {
  upkeep.checkInterval = checkInterval;
  upkeep.countToMaintainList = countToMaintainList;
  upkeep.secondsBeforeCheckNotify = secondsBeforeCheckNotify;
}

// The resource path becomes the asset's name. The reader lives only for this call, which is enough
// because FromJson copies the values it needs into the set-up.
void CoinSetup::RegisterLoader() {
  engine::Resources::RegisterLoader<CoinSetup>({"json"}, [](const std::string& file, const std::string& path) {
    const engine::ContentReader reader = engine::ContentReader::FromFile(file);
    return FromJson(reader.Root(), path);
  });
}

}  // namespace Objects::Coin

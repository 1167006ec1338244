/*
 * Builds a GameFeatureList from parsed JSON and stops at the first value that does not fit, so a
 * caller gets a complete list or an error, not a partial one. FromJson walks the features in file
 * order and leaves number arrays, colours and shape names to the small readers above it.
 * RegisterLoader gives Resources the same path for files on disk.
 */
#include "Common/GameFeature/GameFeatureList.h"

#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

namespace Common::GameFeature {

using engine::ContentObject;
using engine::ContentValue;

namespace {

// The length is checked before anything is converted, so callers can index the result without
// bounds checks. A position of [1, 2] read with count 3 fails with "does not hold 3 numbers".
std::vector<float> Numbers(const ContentObject& r, std::string_view key, size_t count) {
  const std::vector<ContentValue> a = r.Array(key);
  if (a.size() != count) r.Member(key).Fail("does not hold " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const ContentValue& n : a) out.push_back(n.Float());
  return out;
}

engine::Vector3 Vector(const ContentObject& r, std::string_view key) {
  const std::vector<float> v = Numbers(r, key, 3);
  return {v[0], v[1], v[2]};
}

// Content colours carry no alpha: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1). The particle colour
// has its own alpha and so is read through Numbers with a count of 4 instead.
engine::Color Colour(const ContentObject& r, std::string_view key) {
  const std::vector<float> v = Numbers(r, key, 3);
  return {v[0], v[1], v[2], 1.0f};
}

// Names match by exact case, so "cube" is refused. The function ends without a return value and
// relies on Fail throwing.
engine::PrimitiveType ShapeOf(const ContentObject& r) {
  const std::string shape = r.String("shape");
  if (shape == "Sphere") return engine::PrimitiveType::Sphere;
  if (shape == "Cube") return engine::PrimitiveType::Cube;
  if (shape == "Cylinder") return engine::PrimitiveType::Cylinder;
  r.Member("shape").Fail("is not Sphere, Cube or Cylinder");
}

}  // namespace

std::shared_ptr<GameFeatureList> GameFeatureList::FromJson(const ContentValue& json, const std::string& listName) {
  const ContentObject r = json.Object({"features"});
  auto list = std::make_shared<GameFeatureList>(listName);
  for (const ContentValue& f : r.Array("features")) {
    const ContentObject fr = f.Object({"name", "knockCount", "cubeColor", "objects", "particles"});
    Feature feature;
    feature.name = fr.String("name");
    feature.knockCount = fr.Int("knockCount");
    feature.cubeColor = Colour(fr, "cubeColor");
    // Without this member the optional stays empty, which is distinct from a Particles whose
    // values are all zero.
    if (fr.Has("particles")) {
      const ContentObject pr = fr.Member("particles").Object({"size", "speed", "lifetime", "rate", "color"});
      const std::vector<float> c = Numbers(pr, "color", 4);
      feature.particles = Particles{pr.Float("size"), pr.Float("speed"), pr.Float("lifetime"), pr.Float("rate"),
                                    {c[0], c[1], c[2], c[3]}};
    }
    for (const ContentValue& o : fr.Array("objects")) {
      const ContentObject orr = o.Object({"name", "shape", "position", "scale", "color", "rotation"});
      // The braces fill Shape by position, so this order must follow the field order in the
      // struct. A missing rotation becomes zero angles.
      feature.objects.push_back({orr.String("name"), ShapeOf(orr), Vector(orr, "position"), Vector(orr, "scale"), Colour(orr, "color"),
                                 orr.Has("rotation") ? Vector(orr, "rotation") : engine::Vector3::Zero()});
    }
    // An empty array passes the loop above without complaint, so it is refused here, before the
    // feature joins the list.
    if (feature.objects.empty()) fr.Member("objects").Fail("switches no object");
    list->features.push_back(std::move(feature));
  }
  return list;
}

void GameFeatureList::RegisterLoader() {
  // The file is what gets read; the resource path becomes the list's name.
  engine::Resources::RegisterLoader<GameFeatureList>({"json"}, [](const std::string& file, const std::string& path) {
    const engine::ContentReader reader = engine::ContentReader::FromFile(file);
    return FromJson(reader.Root(), path);
  });
}

}  // namespace Common::GameFeature

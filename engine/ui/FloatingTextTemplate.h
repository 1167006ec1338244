#pragma once
// FloatingTextTemplate: an asset describing a floating text (a left and a right text that rise
// and fade over the UI, then go away), and the pool of its instances.
//
// Spawn() hands out an instance: a pooled one that has finished, or a new object in the active
// scene (at the scene root; callers re-parent it under their UI). The instance starts with the
// template's colour and font size, local scale 1, age 0, both texts empty. When its lifetime
// ends it returns itself to the pool (its object is deactivated and kept for the next Spawn).
// Instances whose objects were destroyed (with their scene or their parent) are dropped.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class FloatingText;
class Sprite;

class FloatingTextTemplate : public Asset {
 public:
  explicit FloatingTextTemplate(std::string name = "FloatingText") : Asset(std::move(name)) {}
  ~FloatingTextTemplate() override;

  // Seconds from spawn to the return to the pool (unscaled time, so a paused game still clears
  // its texts).
  float lifetime = 1.5f;
  // Upward motion in the parent's UI units per second.
  float riseSpeed = 80.0f;
  // The last fadeDuration seconds of the lifetime fade the alpha linearly to 0.
  float fadeDuration = 0.5f;
  int fontSize = 36;
  Color defaultColor = Color::White();
  // Size of the instance's rectangle; the left text takes the left part, the right text the rest.
  Vector2 size{800.0f, 60.0f};
  // The point of the parent the instance is anchored at (its anchored position counts from
  // there; the instance's centre is its pivot).
  Vector2 anchor{0.5f, 0.5f};
  float leftFraction = 0.5f;
  // Instances of this template under one parent never overlap: after every text has moved in a
  // frame, a text whose rectangle meets a younger one's is lifted to sit just above it (plus
  // spacing), so successive texts spawned at one place stack instead of piling up.
  bool keepApart = false;
  float spacing = 8.0f;
  // With keepApart: at most this many texts stand at one place (0: no limit); a newer one ends
  // the oldest, so a stack never climbs out of the band it was given.
  int maxStacked = 0;
  // The labels' outline (Label::outlineColor and outlineWidth).
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;
  // A plate of this colour behind the texts, as wide as they are plus padding on each side and
  // as high as the rectangle (none while its alpha is 0); it fades with the texts.
  Color plateColor{0.0f, 0.0f, 0.0f, 0.0f};
  float platePadding = 24.0f;
  // The plate's picture, drawn sliced (a rounded shape); a plain rectangle when unset.
  Ref<Sprite> plateSprite;

  FloatingText* Spawn();

  // Instances made so far that still exist, in creation order.
  std::vector<FloatingText*> Instances() const;
  int ActiveCount() const;

 private:
  friend class FloatingText;
  FloatingText* Create();
  // The keepApart pass over the instances in use, once per frame.
  void KeepApart();
  std::vector<Ref<FloatingText>> _instances;
  int _keptApartFrame = -1;
};

}  // namespace engine

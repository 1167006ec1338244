#pragma once
// FloatingText: a pooled instance of a FloatingTextTemplate. The object carries a RectTransform
// with two child labels ("Left" and "Right"). Each frame it rises by the template's riseSpeed
// and, over the last fadeDuration seconds of its lifetime, fades; then it returns itself to its
// template's pool. The colour set on it applies to both labels (the fade scales the alpha).
// The left text ends at the template's split and the right one starts there; a text without a
// right part (a toast) is centred on the whole width instead. Neither wraps. The template may
// give the texts an outline and a plate behind them, and keep its texts apart (see there).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class FloatingTextTemplate;
class Image;
class Label;
class RectTransform;

class FloatingText : public Component {
 public:
  const std::string& leftText() const;
  void SetLeftText(std::string text);
  const std::string& rightText() const;
  void SetRightText(std::string text);
  Color color() const { return _color; }
  void SetColor(const Color& c);

  Label* leftLabel() const { return _left.Get(); }
  Label* rightLabel() const { return _right.Get(); }
  // The plate behind the texts (inactive unless the template asks for one).
  Image* plate() const { return _plate.Get(); }
  RectTransform* rectTransform() const;
  FloatingTextTemplate* sourceTemplate() const { return _template.Get(); }

  float age() const { return _age; }
  // The fade factor applied to the colour's alpha (1 until the fade begins).
  float fade() const;
  // Handed out and not yet returned.
  bool inUse() const { return _inUse; }

  // Ends this text now: back to the pool (or destroyed when its template is gone).
  void ReturnToPool();

  void Update() override;
  void LateUpdate() override;

 private:
  friend class FloatingTextTemplate;
  void Build(FloatingTextTemplate* source);
  void Reset();
  void ApplyColor();
  void Arrange();

  Ref<FloatingTextTemplate> _template;
  Ref<Label> _left;
  Ref<Label> _right;
  Ref<Image> _plate;
  Color _color = Color::White();
  float _age = 0.0f;
  bool _inUse = false;
};

}  // namespace engine

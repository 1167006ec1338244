#pragma once
// Material: how a renderer draws, by a shader name and named properties (colours, textures,
// floats). "_Color" is the main colour (white unless set) and "_MainTex" the main texture.
// Textures are referred to, not owned: whoever loaded them keeps them alive.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
 public:
  explicit Material(std::string name = "Default-Material", std::string shader = "Standard");

  // A new material with the same shader and properties, named name (this one's name when empty).
  std::shared_ptr<Material> Clone(const std::string& name = "") const;

  const std::string& shader() const { return _shader; }

  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Ref<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  // A property never set reads as clear (0, 0, 0, 0), unset, or 0.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c) { _colors[property] = c; }
  Ref<Texture> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, Ref<Texture> t) { _textures[property] = std::move(t); }
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float v) { _floats[property] = v; }
  bool HasProperty(const std::string& property) const;

  const std::map<std::string, Color>& colors() const { return _colors; }
  const std::map<std::string, Ref<Texture>>& textures() const { return _textures; }
  const std::map<std::string, float>& floats() const { return _floats; }

 private:
  std::string _shader;
  std::map<std::string, Color> _colors;
  std::map<std::string, Ref<Texture>> _textures;
  std::map<std::string, float> _floats;
};

}  // namespace engine

/*
 * Keeps properties in three separate maps, one per type, so one name can hold a colour, a texture
 * and a float at once.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader) : Asset(std::move(name)), _shader(std::move(shader)) {
  // Without this entry color() would read as clear rather than white.
  _colors["_Color"] = Color::White();
}

std::shared_ptr<Material> Material::Clone(const std::string& name) const {
  // The constructor's white "_Color" is then replaced by the copied map. Texture references are
  // copied, so both materials refer to the same textures.
  auto copy = std::make_shared<Material>(name.empty() ? this->name() : name, _shader);
  copy->_colors = _colors;
  copy->_textures = _textures;
  copy->_floats = _floats;
  return copy;
}

Color Material::GetColor(const std::string& property) const {
  // Uses find rather than operator[], which would insert the name and make HasProperty true after
  // a mere read.
  const auto it = _colors.find(property);
  return it == _colors.end() ? Color() : it->second;
}

Ref<Texture> Material::GetTexture(const std::string& property) const {
  const auto it = _textures.find(property);
  return it == _textures.end() ? Ref<Texture>() : it->second;
}

float Material::GetFloat(const std::string& property) const {
  const auto it = _floats.find(property);
  return it == _floats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  return _colors.count(property) > 0 || _textures.count(property) > 0 || _floats.count(property) > 0;
}

}  // namespace engine

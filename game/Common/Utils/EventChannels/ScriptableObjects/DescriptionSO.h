#pragma once
// Base of channel and item-definition assets: an authoring note without behaviour.
#include <string>

#include "engine/core/Object.h"

class DescriptionSO : public engine::Asset {
 public:
  using engine::Asset::Asset;

 protected:
  std::string m_Description;
};

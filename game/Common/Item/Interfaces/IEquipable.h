#pragma once
// IEquipable: anything with an equipped flag (inventory entries, their records and wrappers).
namespace Common::Item::Interfaces {

class IEquipable {
 public:
  virtual ~IEquipable() = default;
  virtual bool isEquipped() const = 0;
  virtual void SetIsEquipped(bool value) = 0;
};

}  // namespace Common::Item::Interfaces

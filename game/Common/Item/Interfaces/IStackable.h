#pragma once
// IStackable: anything with a count (inventory and shop entries, their records and wrappers).
namespace Common::Item::Interfaces {

class IStackable {
 public:
  virtual ~IStackable() = default;
  virtual int Count() const = 0;
  virtual void SetCount(int value) = 0;
};

}  // namespace Common::Item::Interfaces

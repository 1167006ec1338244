#pragma once
// IValuable: anything with a price of one piece (shop entries, their records and wrappers).
namespace Common::Item::Interfaces {

class IValuable {
 public:
  virtual ~IValuable() = default;
  virtual int Value() const = 0;
  virtual void SetValue(int value) = 0;
};

}  // namespace Common::Item::Interfaces

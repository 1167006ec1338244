#pragma once
// IConvertible<First, Second>: a two-way converter between a saved record and a data object.
// Both directions are overloads of ConvertFrom, told apart by the argument type. SecondArg is
// how a Second is passed in (a data asset is passed as an engine::Ref, which a shared_ptr
// converts to, and made as a shared_ptr that owns it).
namespace Common::Item::Interfaces {

template <class First, class Second, class SecondArg = Second>
class IConvertible {
 public:
  virtual ~IConvertible() = default;
  virtual First ConvertFrom(const SecondArg& from) = 0;
  virtual Second ConvertFrom(const First& from) = 0;
};

}  // namespace Common::Item::Interfaces

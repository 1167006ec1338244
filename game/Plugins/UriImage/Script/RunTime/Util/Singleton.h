#pragma once
// Singleton<T>: a plain process-wide instance, made with T's parameterless constructor on the
// first access to Instance() and kept until Clear. Init and DeInit are hooks for subclasses;
// nothing calls them.
#include <memory>

namespace Quenbrook::Util {

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    if (!Holder()) {
      HasInstanced() = true;
      Holder() = std::make_unique<T>();
    }
    return *Holder();
  }

  virtual void Init() {}
  virtual void DeInit() {}
  // Forgets the instance.
  virtual void Clear() {
    HasInstanced() = false;
    Holder().reset();
  }

 protected:
  static bool& HasInstanced() {
    static bool flag = false;
    return flag;
  }

 private:
  static std::unique_ptr<T>& Holder() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace Quenbrook::Util

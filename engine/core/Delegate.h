#pragma once
// Delegate<Args...>: a multicast callback, an ordered list of (target, handler) entries.
//  - Add appends an entry; the same handler added twice runs twice.
//  - Remove takes out one matching entry (same target and same handler): the one added last.
//    Removing an entry that is not there changes nothing.
//  - Every change builds a new list, so a raise walks the list it began with: handlers added or
//    removed during a raise take effect for later raises only. Raises may nest.
// Handlers are member functions (matched by object and member), free functions (matched by
// function), or arbitrary callables added under a key (matched by key; see AddKeyed).
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Identifies a handler for removal: the target object and the bytes of the handler pointer.
struct DelegateKey {
  const void* target = nullptr;
  const void* type = nullptr;  // distinguishes handlers of different pointer types
  unsigned char bytes[sizeof(void (DelegateKey::*)())] = {};
  bool operator==(const DelegateKey& o) const {
    return target == o.target && type == o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
  }
};

template <class... Args>
class Delegate {
 public:
  using Handler = std::function<void(Args...)>;
  struct Entry {
    DelegateKey key;
    Handler call;
  };

  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Add(C* target, M member) {
    Append({MemberKey(target, member), [target, member](Args... a) { (target->*member)(a...); }});
  }
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Remove(C* target, M member) {
    RemoveKey(MemberKey(target, member));
  }
  void Add(void (*fn)(Args...)) { Append({FunctionKey(fn), fn}); }
  void Remove(void (*fn)(Args...)) { RemoveKey(FunctionKey(fn)); }

  // A callable under a caller-chosen key (any stable address, such as the subscriber itself).
  void AddKeyed(const void* key, Handler fn) { Append({PlainKey(key), std::move(fn)}); }
  void RemoveKeyed(const void* key) { RemoveKey(PlainKey(key)); }

  // Removes every entry.
  void Clear() { _list.reset(); }
  bool Empty() const { return !_list || _list->empty(); }
  int Count() const { return _list ? static_cast<int>(_list->size()) : 0; }

  // Calls each entry of the current list in order. Does nothing when there are none.
  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> list = _list;
    if (!list) return;
    for (const Entry& e : *list) e.call(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  template <class C, class M>
  static DelegateKey MemberKey(C* target, M member) {
    static_assert(sizeof(M) <= sizeof(DelegateKey::bytes), "member pointer too large");
    DelegateKey k;
    k.target = static_cast<const void*>(target);
    k.type = TypeTag<M>();
    std::memcpy(k.bytes, &member, sizeof(M));
    return k;
  }
  static DelegateKey FunctionKey(void (*fn)(Args...)) {
    DelegateKey k;
    k.type = TypeTag<void (*)(Args...)>();
    std::memcpy(k.bytes, &fn, sizeof(fn));
    return k;
  }
  static DelegateKey PlainKey(const void* key) {
    DelegateKey k;
    k.target = key;
    k.type = TypeTag<Delegate>();
    return k;
  }
  template <class T>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }

  void Append(Entry e) {
    auto next = _list ? std::make_shared<std::vector<Entry>>(*_list) : std::make_shared<std::vector<Entry>>();
    next->push_back(std::move(e));
    _list = std::move(next);
  }
  void RemoveKey(const DelegateKey& key) {
    if (!_list) return;
    for (auto i = _list->size(); i-- > 0;) {
      if ((*_list)[i].key == key) {
        auto next = std::make_shared<std::vector<Entry>>(*_list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        _list = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<const std::vector<Entry>> _list;
};

}  // namespace engine

// Kept so that code including Delegate.h for SceneEvent still builds.
#include "engine/core/SceneEvent.h"

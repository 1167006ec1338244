#include "engine/core/Object.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

int& NextId() {
  static int next = 1;
  return next;
}

// The live objects by instance id, in pages of consecutive ids. Ids are given in creation order,
// so a page fills as objects are made, and registering or removing an object costs no allocation
// of its own and touches memory in creation order (a hash map would allocate a node per object
// and scatter its teardown). A page goes when its last object does, unless ids are still being
// given from it (it goes when the next page is made, if empty then).
class Registry {
 public:
  void Add(int id, Object* object) {
    const std::size_t p = PageOf(id);
    if (p >= _pages.size()) _pages.resize(p + 1);
    if (!_pages[p]) {
      _pages[p] = std::make_unique<Page>();
      if (p > 0 && _pages[p - 1] && _pages[p - 1]->live == 0) _pages[p - 1].reset();
    }
    Page& page = *_pages[p];
    page.slots[SlotOf(id)] = object;
    ++page.live;
  }
  void Remove(int id) {
    const std::size_t p = PageOf(id);
    Page& page = *_pages[p];
    page.slots[SlotOf(id)] = nullptr;
    if (--page.live == 0 && p < PageOf(NextId())) _pages[p].reset();
  }
  Object* Find(int id) const {
    if (id <= 0) return nullptr;
    const std::size_t p = PageOf(id);
    return p < _pages.size() && _pages[p] ? _pages[p]->slots[SlotOf(id)] : nullptr;
  }

 private:
  static constexpr int kPageBits = 12;
  struct Page {
    std::array<Object*, std::size_t{1} << kPageBits> slots{};
    int live = 0;
  };
  static std::size_t PageOf(int id) { return static_cast<std::size_t>(id) >> kPageBits; }
  static std::size_t SlotOf(int id) { return static_cast<std::size_t>(id) & ((std::size_t{1} << kPageBits) - 1); }

  std::vector<std::unique_ptr<Page>> _pages;
};

// Never destroyed: objects held by other statics (asset caches made before the first object) may
// go after it at exit.
Registry& Live() {
  static Registry* registry = new Registry();
  return *registry;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : _instanceId(NextId()++), _name(std::move(name)) { Live().Add(_instanceId, this); }

Object::~Object() {
  if (_control) _control->object = nullptr;
  Live().Remove(_instanceId);
}

const std::shared_ptr<ObjectControl>& Object::Control() const {
  if (!_control) {
    _control = std::make_shared<ObjectControl>();
    _control->object = const_cast<Object*>(this);
  }
  return _control;
}

Object* Object::FindByInstanceID(int id) { return Live().Find(id); }

int Object::PeekNextInstanceID() { return NextId(); }

}  // namespace engine

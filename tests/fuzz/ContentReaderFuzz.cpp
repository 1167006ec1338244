// Fuzz target: the strict content reader on any text, read as an animation-clip-like file
// with every kind of member. It must accept or throw JsonError, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Errors.h"
#include "engine/storage/ContentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const engine::ContentReader reader("fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    const engine::ContentObject top = reader.Root({"name", "count", "length", "loop", "items"});
    top.String("name", "");
    top.Int("count", 0);
    top.Float("length", 0.0f);
    top.Bool("loop", false);
    for (const engine::ContentValue& item : top.Array("items", true)) {
      const engine::ContentObject entry = item.Object({"x", "keys"});
      entry.Float("x", 0.0f);
      for (const engine::ContentValue& key : entry.Array("keys", true)) key.Int();
    }
  } catch (const engine::JsonError&) {
  }
  return 0;
}

// Fuzz target: the saved-record reader on any text. It must accept or throw JsonError, never
// crash; a record it accepted writes out, and its text is stable over read-write rounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/storage/JsonRecord.h"

namespace {

struct Leaf {
  template <class V>
  void Fields(V& v) {
    v.Public("n", n);
    v.Public("s", s);
  }
  int n = 1;
  std::string s;
};

struct Sample {
  template <class V>
  void Fields(V& v) {
    v.Public("i", i);
    v.Public("u8", u8);
    v.Public("f", f);
    v.Public("d", d);
    v.Public("b", b);
    v.Public("s", s);
    v.Public("floats", floats);
    v.Public("leaves", leaves);
    v.Public("shared", shared);
    v.Public("leaf", leaf);
  }
  int i = 7;
  unsigned char u8 = 3;
  float f = 0.5f;
  double d = 0.25;
  bool b = false;
  std::string s = "seven";
  std::vector<float> floats;
  std::vector<Leaf> leaves;
  std::shared_ptr<Leaf> shared;
  Leaf leaf;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Sample sample;
  try {
    engine::JsonRecord::FromJsonOverwrite(text, sample);
  } catch (const engine::JsonError&) {
    return 0;
  }
  // Written text always reads; after one round trip (which turns a -0 into 0, as JSON readers
  // take "-0" for the integer 0) writing and reading again changes nothing.
  Sample again;
  engine::JsonRecord::FromJsonOverwrite(engine::JsonRecord::ToJson(sample), again);
  const std::string written = engine::JsonRecord::ToJson(again);
  Sample third;
  engine::JsonRecord::FromJsonOverwrite(written, third);
  if (engine::JsonRecord::ToJson(third) != written) std::abort();
  return 0;
}

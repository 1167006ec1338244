/*
 * A plain record of the two wallet totals, with one template that shows them to a visitor.
 */
#pragma once
// CurrencyData: the saved wallet, {"coinCurrent":n,"coinCollected":n}.
namespace Common::CurrencySystem::PlainData {

class CurrencyData {
 public:
  CurrencyData() = default;
  CurrencyData(int current, int collected) : coinCurrent(current), coinCollected(collected) {}

  // The strings are the saved keys, so renaming one breaks the match with records already written.
  template <class V>
  void Fields(V& v) {
    v.Public("coinCurrent", coinCurrent);
    v.Public("coinCollected", coinCollected);
  }

  int coinCurrent = 0;
  int coinCollected = 0;
};

}  // namespace Common::CurrencySystem::PlainData

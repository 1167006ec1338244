// Copies of data assets: same name and saved fields, a new object; a missing source gives a
// default asset and an error line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Extension/ScriptableObjectExtension.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// An element of the asset's list with a field visitor of its own, so the clone has to go down into
// nested values.
struct Reward {
  template <class V>
  void Fields(V& v) {
    v.Public("coins", coins);
  }
  int coins = 0;
};

class RewardTableSO : public engine::Asset {
 public:
  // Names the fields that count as saved. notSaved is left out on purpose of the test: it tells a
  // copy made through this visitor from a plain member-by-member copy.
  template <class V>
  void Fields(V& v) {
    v.Public("title", title);
    v.Serialized("_scale", _scale);
    v.Public("rewards", rewards);
  }
  std::string title = "untitled";
  float _scale = 1.0f;
  std::vector<Reward> rewards;
  int notSaved = 0;
};

using Common::Extension::ScriptableObjectExtension;

TEST(ScriptableObjectExtensionTest, CloneCopiesTheSavedFieldsAndKeepsTheName) {
  engine::Engine e;
  auto source = std::make_shared<RewardTableSO>();
  source->SetName("DailyRewards");
  source->title = "每日";
  source->_scale = 0.1f;
  source->rewards = {{5}, {12}};
  source->notSaved = 9;

  std::shared_ptr<RewardTableSO> copy = ScriptableObjectExtension::Clone(engine::Ref<RewardTableSO>(source));
  ASSERT_NE(copy.get(), source.get());
  // The copy is an asset in its own right, so it must not share the source's instance ID even
  // though the name is the same.
  EXPECT_NE(copy->GetInstanceID(), source->GetInstanceID());
  EXPECT_EQ(copy->name(), "DailyRewards");
  EXPECT_EQ(copy->title, "每日");
  EXPECT_EQ(copy->_scale, 0.1f);
  ASSERT_EQ(copy->rewards.size(), 2u);
  EXPECT_EQ(copy->rewards[1].coins, 12);
  // The source holds 9 here; the copy keeps the default 0 because the visitor never reports this
  // field.
  EXPECT_EQ(copy->notSaved, 0);
  copy->rewards[0].coins = 99;  // by value: the source keeps its own
  EXPECT_EQ(source->rewards[0].coins, 5);
}

TEST(ScriptableObjectExtensionTest, AMissingAssetGivesADefaultOneAndAnError) {
  engine::Engine e;
  engine::LogCapture cap;
  engine::Ref<RewardTableSO> dead;
  {
    auto source = std::make_shared<RewardTableSO>();
    // The reference does not keep the asset alive. The only owner goes at the end of this block,
    // which leaves a reference that was once valid, unlike the empty one tested beside it.
    dead = source;
  }
  for (const engine::Ref<RewardTableSO>& missing : {engine::Ref<RewardTableSO>(), dead}) {
    std::shared_ptr<RewardTableSO> copy = ScriptableObjectExtension::Clone(missing);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title, "untitled");
  }
  // The message contains the type's readable name, which is built here the same way because its
  // spelling depends on the compiler.
  const std::string line = "ScriptableObject was null. Returning default " + engine::DemangledName(typeid(RewardTableSO)) +
                           " object.";
  // The line appears twice, once for the empty reference and once for the dead one.
  EXPECT_EQ(cap.Texts(engine::LogLevel::Error), (std::vector<std::string>{line, line}));
}

}  // namespace

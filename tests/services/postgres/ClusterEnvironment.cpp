/*
 * Keeps one PostgreSQL cluster for the whole test program in a function-local static, filled and
 * emptied by a googletest global environment, so a reference from Cluster() is valid only between
 * that environment's SetUp and TearDown.
 */
#include "services/postgres/ClusterEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_support {
namespace {

std::unique_ptr<PostgresCluster>& Slot() {
  static std::unique_ptr<PostgresCluster> cluster;
  return cluster;
}

class ClusterEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Slot() = std::make_unique<PostgresCluster>(PLOVINAR_PG_CLUSTER);
    ASSERT_EQ(Slot()->Error(), "");
  }
  void TearDown() override { Slot().reset(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

}  // namespace

PostgresCluster& Cluster() { return *Slot(); }

}  // namespace test_support

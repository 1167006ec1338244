#pragma once
// The PostgreSQL cluster of this test program: started before its first test, stopped and
// removed after its last.
#include "support/PostgresCluster.h"

namespace test_support {

PostgresCluster& Cluster();

}  // namespace test_support

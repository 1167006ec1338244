list(APPEND POSTGRES_TESTS
  services/postgres/ClusterEnvironment.cpp
  services/postgres/LeaderboardStoreTest.cpp
  services/postgres/SharedServersTest.cpp
)

list(APPEND SERVICES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CensorClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpPlatformSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageFetcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaderboardStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalPlatformSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineAnswers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostgresBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdkLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sqlite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/AdSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/AdViews.cpp
)

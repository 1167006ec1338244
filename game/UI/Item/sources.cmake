list(APPEND GAME_SOURCES
  UI/Item/ItemCategoryTab.cpp
  UI/Item/ItemUIBase.cpp
)

list(APPEND GAME_SOURCES
  Common/Item/AssetGUID.cpp
  Common/Item/PlainData/ItemDataConverter.cpp
  Common/Item/ScriptableObjects/ItemCategory.cpp
  Common/Item/ScriptableObjects/ItemDataSO.cpp
  Common/Item/ScriptableObjects/ItemDatabaseSO.cpp
)

list(APPEND ENGINE_SOURCES
  storage/Application.cpp
  storage/ContentReader.cpp
  storage/File.cpp
  storage/FolderLock.cpp
  storage/JsonRecord.cpp
  storage/JsonTree.cpp
  storage/PlayerPrefs.cpp
  storage/Resources.cpp
)

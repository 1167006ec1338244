list(APPEND ENGINE_TESTS
  engine/storage/ApplicationTest.cpp
  engine/storage/ContentReaderTest.cpp
  engine/storage/FileTest.cpp
  engine/storage/FolderLockTest.cpp
  engine/storage/JsonRecordTest.cpp
  engine/storage/JsonTreeTest.cpp
  engine/storage/PlayerPrefsTest.cpp
  engine/storage/ResourcesTest.cpp
)

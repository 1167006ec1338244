# Header-only: the store is a template over its entry type.
list(APPEND GAME_SOURCES)

# Emphasis (KZ): range marking with line breaking, and the marks, lines and
# bordered-character colours written around each placed glyph.
list(APPEND KUMI_COMPOSE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/range_marking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decoration_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decorations.cpp
)

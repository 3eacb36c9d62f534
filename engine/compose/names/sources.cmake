# Name spacing patterns (kinds B5, B6, B7).
list(APPEND KUMI_COMPOSE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/name_patterns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_pattern_tables.cpp
)

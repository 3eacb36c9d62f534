# Horizontal placement.
list(APPEND KUMI_COMPOSE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/horizontal_placement.cpp
)

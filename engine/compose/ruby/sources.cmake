# Ruby: readings inline in the text, set above or beside their base.
list(APPEND KUMI_COMPOSE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/reading_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruby_anchors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruby_composition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruby_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruby_split.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruby_table.cpp
)

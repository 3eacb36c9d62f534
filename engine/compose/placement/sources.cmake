# What horizontal and vertical placement share: glyph geometry, the records
# of a placed glyph (its character records included), line alignment, and
# the flow over tiers and pages with the next page's name.
list(APPEND KUMI_COMPOSE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/character_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyph_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyph_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_alignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tier_flow.cpp
)

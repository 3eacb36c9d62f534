# Sources of the composer. Each stage keeps its own list in its folder:
#   cells/       character cells and metrics
#   breaking/    line breaking
#   placement/   what both directions share
#   horizontal/  horizontal placement
#   vertical/    vertical placement
#   emphasis/    emphasis ranges, marks and lines (KZ)
#   names/       name spacing patterns (B5, B6, B7)
#   fractions/   BU triggers set as stacked fractions
#   size_reduction/  captions condensed and stepped down until they fit
#   ruby/        readings set above or beside their base
set(KUMI_COMPOSE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/composer.cpp)
foreach(stage cells breaking emphasis placement horizontal vertical names fractions size_reduction ruby)
  include(${CMAKE_CURRENT_LIST_DIR}/${stage}/sources.cmake)
endforeach()

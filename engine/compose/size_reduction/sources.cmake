# Size reduction: a caption condensed and stepped down until it fits its lines.
list(APPEND KUMI_COMPOSE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/size_reduction.cpp)

# Fractions: a BU trigger character set as a stacked fraction.
list(APPEND KUMI_COMPOSE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/fractions.cpp)

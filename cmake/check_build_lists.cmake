# Fails when a build list adds a folder or includes a list only if it
# exists: a folder that went missing would drop out of the build unnoticed
# instead of stopping the configure.
#   cmake -DROOT=<source tree> -P check_build_lists.cmake
file(GLOB_RECURSE lists RELATIVE ${ROOT}
     ${ROOT}/CMakeLists.txt ${ROOT}/*/CMakeLists.txt ${ROOT}/*.cmake)
set(found "")
foreach(list IN LISTS lists)
  if(list MATCHES "^(build|out)[^/]*/" OR list MATCHES "/_deps/" OR list STREQUAL "cmake/check_build_lists.cmake")
    continue()
  endif()
  file(READ ${ROOT}/${list} text)
  # An if(EXISTS ...) block whose body adds a folder or includes a list.
  string(REGEX MATCHALL "if[ \t]*\\([ \t]*EXISTS[^\n]*\n[^\n]*(add_subdirectory|include)[ \t]*\\(" hits "${text}")
  if(hits)
    list(APPEND found ${list})
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " names)
  message(FATAL_ERROR "folders added only if they exist in:\n  ${names}")
endif()

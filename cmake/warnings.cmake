# Shared warning flags, applied per target with kvt_set_warnings(target).
function(kvt_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wswitch -Wimplicit-fallthrough -Wnon-virtual-dtor -Woverloaded-virtual
    # A switch over an enumeration without a default names every kind: a
    # new kind that is not handled does not compile.
    -Werror=switch)
  # GCC 12 reports std::string's operator+ at -O3 as a memcpy overlap
  # (-Wrestrict, GCC bug 105329): a false positive in the standard headers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KVT_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

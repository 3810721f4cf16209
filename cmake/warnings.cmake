# Shared warning flags, applied per target with kvt_set_warnings(target).
function(kvt_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wswitch -Wimplicit-fallthrough -Wnon-virtual-dtor -Woverloaded-virtual)
  if(KVT_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

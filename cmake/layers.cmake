# Layers of the build.
#
# Every folder of src/ is one layer. A layer's headers are reachable only as
# "<folder>/name.h" through the include directory that
# kvt_layer_headers(target folder) gives its library: a build-tree folder
# holding nothing but a link named <folder> to src/<folder>. So a source can
# include a header of another layer only when its library links that layer's
# library, and the links of each CMakeLists.txt are the dependencies the
# layers allow. The test "layers" (cmake/check_layers.cmake) checks the same
# rule over the sources themselves.
#
# A new folder of src/: its CMakeLists.txt lists its sources, calls
# kvt_layer_headers for the library they go into and links the libraries
# below it; check_layers.cmake names what it may include.
function(kvt_layer_headers target folder)
  set(root "${PROJECT_BINARY_DIR}/layer-include/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

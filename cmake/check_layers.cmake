# The layer rule over the sources: a layer folder includes headers only of
# the layers below it, and no layer under the GUI includes Qt.
#
#   cmake -DSOURCE_DIR=<folder holding the layer folders> -P check_layers.cmake
#
# Prints every include that breaks the rule and fails when there is one.
# Folders not listed here (the GUI) are not checked.

cmake_minimum_required(VERSION 3.25)

# What each layer may include: layer folders, or single headers of a folder.
set(allowed_section section)
set(allowed_header header section)
set(allowed_store store header section)
set(allowed_sgml sgml store header section)
set(allowed_convert convert store header section)
# The platform implements the engines' document-converter interface.
set(allowed_platform platform convert/doc_convert.h)
set(_application app editor workspace platform section header store sgml convert)
set(allowed_app ${_application})
set(allowed_editor ${_application})
set(allowed_workspace ${_application})

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
if(NOT _files)
  message(FATAL_ERROR "check_layers: no sources under '${SOURCE_DIR}'")
endif()
list(SORT _files)
set(_faults 0)
foreach(_file IN LISTS _files)
  string(REGEX MATCH "^[^/]+" _layer "${_file}")
  if(NOT DEFINED allowed_${_layer})
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include")
  foreach(_line IN LISTS _lines)
    set(_fault "")
    if(_line MATCHES "include[ \t]*\"([^\"]*)\"")
      set(_header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+/" _folder "${_header}")
      string(REPLACE "/" "" _folder "${_folder}")
      if(_header MATCHES "\\.\\.")
        set(_fault "climbs out of its folder")
      elseif(_folder AND NOT _folder IN_LIST allowed_${_layer} AND NOT _header IN_LIST allowed_${_layer})
        set(_fault "is above or beside the layer '${_layer}'")
      endif()
    elseif(_line MATCHES "include[ \t]*<(Qt?[A-Z][^>]*)>")
      set(_header "${CMAKE_MATCH_1}")
      set(_fault "is Qt, which only the GUI uses")
    endif()
    if(_fault)
      message("${_file} includes \"${_header}\", which ${_fault}")
      math(EXPR _faults "${_faults} + 1")
    endif()
  endforeach()
endforeach()
if(_faults GREATER 0)
  message(FATAL_ERROR "check_layers: ${_faults} include(s) break the layers")
endif()

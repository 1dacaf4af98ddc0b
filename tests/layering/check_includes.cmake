# Fails when a file includes what its layer may not:
#  - the core (settings, dock, overlay, apple_indicators, app outside ui/) includes a Qt header or
#    a header of a backend (platform/desktop, platform/simulated, backends/);
#  - a view or the widget kit (widgets, settings_ui, tooltip, app/ui) includes a backend header.
# Run as: cmake -DSOURCE_DIR=<src> -P check_includes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(_qt_or_backend "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|platform/desktop/[^>\"]*|platform/simulated/[^>\"]*|backends/[^>\"]*)[>\"]")
set(_backend "^[ \t]*#[ \t]*include[ \t]*[<\"](platform/desktop/[^>\"]*|platform/simulated/[^>\"]*|backends/[^>\"]*)[>\"]")

set(_faults "")
function(check_folder folder pattern recurse)
  if(recurse)
    file(GLOB_RECURSE _files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  else()
    file(GLOB _files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  endif()
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "${pattern}")
    foreach(_line ${_lines})
      file(RELATIVE_PATH _rel ${SOURCE_DIR} ${_file})
      string(STRIP "${_line}" _line)
      list(APPEND _faults "${_rel}: ${_line}")
    endforeach()
  endforeach()
  set(_faults "${_faults}" PARENT_SCOPE)
endfunction()

foreach(folder settings dock overlay apple_indicators)
  check_folder(${folder} "${_qt_or_backend}" TRUE)
endforeach()
# app/ itself, but not app/ui/, which holds views.
check_folder(app "${_qt_or_backend}" FALSE)
foreach(folder widgets settings_ui tooltip app/ui)
  check_folder(${folder} "${_backend}" TRUE)
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes across the layers:\n  ${_text}")
endif()
message(STATUS "Layering of includes holds")

# Fails when a file includes what its layer may not. Includes point down only:
#  - the ports (platform) include nothing but ports;
#  - the core (settings, dock, overlay, apple_indicators, app) includes no Qt header, no backend
#    and no view;
#  - the views stack as widgets -> tooltip -> settings_ui -> shell_ui: a layer includes none above
#    it, and none of them includes a backend;
#  - no backend (backends/...) includes the core or a view; the desktop backend may use the widget
#    kit, which knows only the ports and Qt, and the macOS backend the desktop backend's Qt pieces.
# The programs' entry files (src/*.cpp) and desktop_main/ sit above all of it and are not checked.
# Run as: cmake -DSOURCE_DIR=<src> -P check_includes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(_include "^[ \t]*#[ \t]*include[ \t]*[<\"]")
set(_qt "Q[A-Za-z0-9_]*[>\"]|Qt[A-Za-z0-9_]*/")
set(_backend "backends/")
set(_core "settings/|dock/|overlay/|apple_indicators/|app/")
set(_views_above_widgets "tooltip/|settings_ui/|shell_ui/")
set(_views_above_tooltip "settings_ui/|shell_ui/")

set(_faults "")
# Reports every line of the files under `folder` that includes one of the alternatives in `targets`.
function(check_folder folder targets)
  file(GLOB_RECURSE _files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.mm)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "${_include}(${targets})")
    foreach(_line ${_lines})
      file(RELATIVE_PATH _rel ${SOURCE_DIR} ${_file})
      string(STRIP "${_line}" _line)
      list(APPEND _faults "${_rel}: ${_line}")
    endforeach()
  endforeach()
  set(_faults "${_faults}" PARENT_SCOPE)
endfunction()

check_folder(platform "${_qt}|${_backend}|${_core}|widgets/|${_views_above_widgets}")
foreach(folder settings dock overlay apple_indicators app)
  check_folder(${folder} "${_qt}|${_backend}|widgets/|${_views_above_widgets}")
endforeach()
check_folder(widgets "${_backend}|${_core}|${_views_above_widgets}")
check_folder(tooltip "${_backend}|${_views_above_tooltip}")
check_folder(settings_ui "${_backend}|shell_ui/")
check_folder(shell_ui "${_backend}")
check_folder(backends/simulated "${_qt}|${_core}|widgets/|${_views_above_widgets}|backends/desktop/|backends/macos/")
check_folder(backends/desktop "${_core}|${_views_above_widgets}|backends/macos/")
check_folder(backends/macos "${_core}|${_views_above_widgets}")

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Includes across the layers:\n  ${_text}")
endif()
message(STATUS "Layering of includes holds")

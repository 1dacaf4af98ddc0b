# The layering check must fail on each include that points up. Plants one at a time in an
# otherwise empty tree and expects the check to name it; a tree of allowed includes must pass.
# Run as: cmake -DCHECK=<check_includes.cmake> -DWORK_DIR=<scratch dir> -P planted_includes.cmake
set(_planted
  "platform/port.h|dock/dock_layout.h"
  "settings/store.cpp|QString"
  "dock/reader.cpp|backends/simulated/sim_dock.h"
  "app/delegate.cpp|settings_ui/settings_window.h"
  "widgets/switch.cpp|tooltip/vyn_tooltip_modifier.h"
  "tooltip/bubble.cpp|settings_ui/dock_preview.h"
  "settings_ui/page.cpp|shell_ui/shell_views.h"
  "shell_ui/about.cpp|backends/desktop/qt_main_loop.h"
  "backends/desktop/window.cpp|settings_ui/settings_window.h"
  "backends/simulated/dock.cpp|widgets/toggle_switch.h"
  "backends/macos/ax.cpp|app/app_delegate.h"
  "backends/macos/mac_main.cpp|shell_ui/shell_views.h")
set(_allowed
  "settings_ui/page.cpp|tooltip/vyn_slider_row.h"
  "tooltip/bubble.cpp|widgets/rounded_box.h"
  "backends/desktop/window.cpp|widgets/toggle_switch.h"
  "backends/macos/mac_platform.cpp|backends/desktop/qt_main_loop.h"
  "overlay/plate.cpp|settings/app_settings.h")

function(run_check tree result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(${result_var} ${_result} PARENT_SCOPE)
  set(${output_var} "${_out}${_err}" PARENT_SCOPE)
endfunction()

function(plant tree entry)
  string(REPLACE "|" ";" _parts "${entry}")
  list(GET _parts 0 _file)
  list(GET _parts 1 _target)
  file(WRITE ${tree}/${_file} "#include \"${_target}\"\n")
  set(_file ${_file} PARENT_SCOPE)
endfunction()

set(_index 0)
foreach(_entry ${_planted})
  math(EXPR _index "${_index} + 1")
  set(_tree ${WORK_DIR}/planted_${_index})
  file(REMOVE_RECURSE ${_tree})
  plant(${_tree} "${_entry}")
  run_check(${_tree} _result _output)
  if(_result EQUAL 0 OR NOT _output MATCHES "${_file}")
    message(FATAL_ERROR "The layering check let an include through: ${_entry}\n${_output}")
  endif()
endforeach()

set(_tree ${WORK_DIR}/allowed)
file(REMOVE_RECURSE ${_tree})
foreach(_entry ${_allowed})
  plant(${_tree} "${_entry}")
endforeach()
run_check(${_tree} _result _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "The layering check refused allowed includes:\n${_output}")
endif()
message(STATUS "Every planted include was caught")

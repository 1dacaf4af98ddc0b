# The macOS adapters over C interfaces (Accessibility, CFPreferences, notification centres,
# posix_spawn): plain C++, built for the program on a Mac and, against our own declarations of
# those C functions, for the adapter tests everywhere.
set(RIVURAZI_MACOS_C_ADAPTERS
  ${CMAKE_CURRENT_LIST_DIR}/ax_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cf_notification_relay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cf_owned.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cf_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_accessibility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_accessibility_observer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_darwin_notification_center.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_distributed_notification_center.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_preferences_domain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mac_user_defaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix_process_runner.cpp)

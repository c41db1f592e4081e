add_executable(kvarnis ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kvarnis PRIVATE kvarnis_ui)
set_target_properties(kvarnis PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

include(GNUInstallDirs)
install(TARGETS kvarnis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The launcher entry gives the task bar its name for the window.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../main/kvarnis.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../main/icons/kvarnis.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

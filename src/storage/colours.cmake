# The system-colour table: shared by the colour pickers, the board and the settings files.
find_package(Qt6 REQUIRED COMPONENTS Gui)
target_sources(kvarnis_storage PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SystemColours.cpp)
target_link_libraries(kvarnis_storage PUBLIC Qt6::Gui)

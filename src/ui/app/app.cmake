add_executable(kvarnis ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kvarnis PRIVATE kvarnis_ui)
set_target_properties(kvarnis PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
# Installed by packaging/CMakeLists.txt, with the rest of the install layout.

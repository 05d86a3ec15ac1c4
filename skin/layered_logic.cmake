# Pure logic of the text objects and the layered window (colours, font
# mapping, image placement, caret geometry): plain values and no windows, so
# it builds and is tested natively with the sanitizers too. Included from the
# native build and from skin/CMakeLists.txt.
add_library(skin_layered_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/argb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_mapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caret_geometry.cpp)
vantrel_test(skin_layered_logic_test ${CMAKE_CURRENT_LIST_DIR}/tests/layered_logic_test.cpp)
if(TARGET skin_layered_logic_test)
  target_link_libraries(skin_layered_logic_test PRIVATE skin_layered_logic)
endif()

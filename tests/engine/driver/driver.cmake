velda_add_gtest(k5404_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/k5404_test.cpp ${CMAKE_CURRENT_LIST_DIR}/k5404_input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/k5404_controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/k5404_fuzz_findings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/k5404_rollback_test.cpp
  LIBS engine_fixture)
velda_add_gtest(work_layout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/work_layout_test.cpp
  LIBS velda_engine_testing)
velda_add_gtest(handed_operations_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/handed_operations_test.cpp
  LIBS engine_fixture velda_engine_testing)
velda_add_gtest(time_loop_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/time_loop_test.cpp LIBS engine_fixture)
velda_add_gtest(method_table_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/method_table_test.cpp
  LIBS velda_engine_testing)

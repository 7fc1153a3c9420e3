velda_add_gtest(random_numbers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/random_numbers_test.cpp LIBS velda_engine_testing)
velda_add_gtest(root_finding_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/root_finding_test.cpp LIBS velda_engine_testing)
velda_add_gtest(minimisation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/minimisation_test.cpp LIBS velda_engine_testing)
velda_add_gtest(quadrature_acceleration_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/quadrature_acceleration_test.cpp LIBS velda_engine_testing)
velda_add_gtest(table_lookup_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_lookup_test.cpp LIBS velda_engine_testing)
velda_add_gtest(collocation_points_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collocation_points_test.cpp LIBS velda_engine_testing)
velda_add_gtest(collocation_solvers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collocation_solvers_test.cpp LIBS velda_engine_testing)
velda_add_gtest(collocation_matrices_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collocation_matrices_test.cpp LIBS velda_engine_testing)
# The transfer functions are built here with a stand-in for the control layer's
# measurement, so that they are tested on their own: the engine's headers, none of its
# objects (an object drawn in from the engine's archive for any symbol, a template's copy
# among them, brings the control layer's own GETVALUE beside the stand-in).
velda_add_gtest(transfer_functions_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transfer_functions_test.cpp
          ${CMAKE_SOURCE_DIR}/engine/numeric/transfer_functions.cpp)
target_include_directories(transfer_functions_test
  PRIVATE $<TARGET_PROPERTY:velda_engine_testing,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(transfer_functions_test
  PRIVATE $<TARGET_PROPERTY:velda_engine_testing,INTERFACE_COMPILE_DEFINITIONS>)

velda_add_gtest(random_numbers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/random_numbers_test.cpp LIBS velda_engine_testing)
velda_add_gtest(root_finding_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/root_finding_test.cpp LIBS velda_engine_testing)
velda_add_gtest(minimisation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/minimisation_test.cpp LIBS velda_engine_testing)
velda_add_gtest(quadrature_acceleration_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/quadrature_acceleration_test.cpp LIBS velda_engine_testing)
velda_add_gtest(table_lookup_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_lookup_test.cpp LIBS velda_engine_testing)
velda_add_gtest(collocation_points_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collocation_points_test.cpp LIBS velda_engine_testing)
velda_add_gtest(collocation_solvers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collocation_solvers_test.cpp LIBS velda_engine_testing)
velda_add_gtest(collocation_matrices_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collocation_matrices_test.cpp LIBS velda_engine_testing)
# The transfer functions are built here with a stand-in for the control layer's
# measurement, so that they are tested on their own.
velda_add_gtest(transfer_functions_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transfer_functions_test.cpp
          ${CMAKE_SOURCE_DIR}/engine/numeric/transfer_functions.cpp
  LIBS velda_engine_testing)

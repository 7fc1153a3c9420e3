# Random numbers, scalar solvers, quadrature, acceleration, table look-up and the
# orthogonal-collocation routines.
target_sources(velda_engine_obj PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/random_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_finding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/minimisation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quadrature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acceleration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collocation_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collocation_solvers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collocation_matrices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer_functions.cpp)
# transfer_functions.cpp calls GETVALUE, which the control layer provides; its own test
# still builds it against a stand-in measurement.

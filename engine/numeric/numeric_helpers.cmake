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
  ${CMAKE_CURRENT_LIST_DIR}/collocation_matrices.cpp)
# transfer_functions.cpp joins the list once the control layer provides GETVALUE, which
# it calls; until then only its test builds it, against a stand-in measurement.

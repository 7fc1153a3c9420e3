velda_add_gtest(gas_enthalpy_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gas_enthalpy_test.cpp
  LIBS velda_engine_testing)

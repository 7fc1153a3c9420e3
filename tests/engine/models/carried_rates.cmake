# The activated-sludge kinetics' rates of what goes with its carrier, every family's.
velda_add_gtest(carried_rates_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/carried_rates_test.cpp
  LIBS velda_engine_testing)

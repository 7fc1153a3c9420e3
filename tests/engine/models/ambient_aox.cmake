velda_add_gtest(ambient_aox_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ambient_data_test.cpp ${CMAKE_CURRENT_LIST_DIR}/aox_properties_test.cpp
  LIBS velda_engine_testing)

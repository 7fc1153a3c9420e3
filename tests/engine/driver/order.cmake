velda_add_gtest(order_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/order_test.cpp LIBS velda32v5)

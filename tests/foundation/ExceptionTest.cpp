/*
 * Checks that a thrown Exception gives back its message unchanged.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"

TEST(Exception, CarriesItsMessage) {
  try {
    throw Exception("Invalid Index");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid Index");
  }
}

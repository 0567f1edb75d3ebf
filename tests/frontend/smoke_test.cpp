/*
 * Checks that a QApplication instance already exists when frontend tests run.
 */
#include <QApplication>
#include <gtest/gtest.h>

TEST(FrontendSmoke, ApplicationIsHeadless) {
  ASSERT_NE(QApplication::instance(), nullptr);
}

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace hub::testing {

// A tap on the window at a widget's centre, as the player's click arrives: every layer above
// decides who takes it, and a widget covered there by another fails the test.
inline void tap(QWidget* window, QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    const QPoint at = w->mapTo(window, w->rect().center());
    QWidget* under = window->childAt(at);
    ASSERT_TRUE(under == w || w->isAncestorOf(under))
        << w->objectName().toStdString() << " is covered by "
        << (under ? under->objectName().toStdString() + " " + under->metaObject()->className()
                  : std::string("nothing"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

}  // namespace hub::testing

#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

// The action called `name` in `window`. A misspelt name fails the test with the name
// and hands out a stand-in that does nothing, so the test goes on to its other
// checks instead of ending in a null pointer.
inline QAction& actionNamed(QWidget& window, const char* name)
{
    if (auto* found = window.findChild<QAction*>(QString::fromLatin1(name)))
        return *found;
    ADD_FAILURE() << "the window has no action " << name;
    auto* standIn = new QAction(&window);
    standIn->setObjectName(QStringLiteral("StandIn"));
    return *standIn;
}

inline void triggerNamed(QWidget& window, const char* name)
{
    actionNamed(window, name).trigger();
}

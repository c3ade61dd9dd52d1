#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "FakeDialogs.h"
#include "NamedActions.h"
#include "TempFiles.h"
#include "unit1.h"

using Lines = std::vector<std::string>;

// A shown main window whose dialogs are answered by the test.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QAction* action(const char* name) { return &actionNamed(form, name); }
    void trigger(const char* name) { triggerNamed(form, name); }
    // Triggers a file command whose dialog answers with `file`.
    void triggerWithFile(const char* name, const QString& file)
    {
        dialogs.answers.push_back(file);
        trigger(name);
    }
    // The status bar's lasting line: the goal, the figures, the coach's notes.
    QString status() const { return form.findChild<QLabel*>(QStringLiteral("StatusLine"))->text(); }
    std::array<int, 3> amounts() const { return form.session().amounts(); }
    Lines lines() const { return form.session().commands().lines().toVector(); }

    TempFiles files;
    FakeDialogs dialogs;
    TForm1 form{&dialogs};
};

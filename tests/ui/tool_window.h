// The window with its tools for class, shown, its timer stopped so that
// only the test decides when a tick runs.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "ui/form1.h"
#include "ui/teacher_tools.h"

// A window with its tools, the timer stopped so that the test decides when
// a tick runs.
struct ToolWindow {
    ToolWindow() {
        timer()->stop();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QTimer* timer() const { return form.findChild<QTimer*>("Timer1"); }
    void tick() { form.Timer1_Timer(); }
    std::int64_t counter() { return form.commandTarget().tickCycle().tickCounter(); }
    QSlider* slider(const char* name) const { return form.findChild<QSlider*>(name); }
    QString box(std::string_view name) const {
        return form.findChild<QLineEdit*>(QString::fromUtf8(name.data(), qsizetype(name.size())))->text();
    }
    QImage picture(const char* surface) const { return form.findChild<QWidget*>(surface)->grab().toImage(); }

    ui::Form1 form;
    ui::TeacherTools tools{form};
};

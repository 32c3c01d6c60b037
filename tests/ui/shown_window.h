// The window shown in Italian with its timer stopped, so that only the test
// decides when a tick runs.
#pragma once

#include <QLocale>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "ui/form1.h"

class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        form = std::make_unique<ui::Form1>();
        form->findChild<QTimer*>("Timer1")->stop();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        QLocale::setDefault(QLocale::c());
    }

    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "Timer1_Timer")); }

    std::unique_ptr<ui::Form1> form;
};

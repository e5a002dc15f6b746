#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace varnhold::test {

// The child of `root` with the design name `name`; fails the test when there is none.
template <class T = QWidget>
T* Named(const QObject* root, const QString& name) {
    T* child = root->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << "no control " << name.toStdString();
    return child;
}

// Presses a page button of the main window as a user does: its tab of 高级选择夹1 first.
inline void PressPageButton(QWidget* window, const QString& button, int tab) {
    Named<QTabWidget>(window, QStringLiteral("高级选择夹1"))->setCurrentIndex(tab);
    QTest::mouseClick(Named<QToolButton>(window, button), Qt::LeftButton);
}

// Rings up a sale as a cashier does: opens the counter, scans each barcode once with Enter and
// settles with 按钮2. The caller checks what the status line says.
inline void RingUpAtCounter(QWidget* window, const QStringList& barcodes) {
    PressPageButton(window, QStringLiteral("图形按钮1"), 0);
    auto* edit = Named<QLineEdit>(window, QStringLiteral("编辑框1"));
    for (const QString& barcode : barcodes) {
        QTest::keyClicks(edit, barcode);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QTest::mouseClick(Named<QPushButton>(window, QStringLiteral("按钮2")), Qt::LeftButton);
}

}  // namespace varnhold::test

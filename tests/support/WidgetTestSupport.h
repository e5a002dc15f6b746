#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

namespace varnhold::test {

// The child of `root` with the design name `name`; fails the test when there is none.
template <class T = QWidget>
T* Named(const QObject* root, const QString& name) {
    T* child = root->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << "no control " << name.toStdString();
    return child;
}

}  // namespace varnhold::test

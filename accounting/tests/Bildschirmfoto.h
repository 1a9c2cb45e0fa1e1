#pragma once
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace domv::test {

// A screenshot of a window in the build folder's test output.
inline void bild(QWidget& w, const QString& name)
{
    QDir().mkpath(outputDir());
    EXPECT_TRUE(w.grab().save(outputDir() + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

}

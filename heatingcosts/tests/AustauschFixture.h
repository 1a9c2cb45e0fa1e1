#pragma once
#include "core/TVars.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace domv::test {

// The exchange with the billing company: its standard switch (DveximNeuStd), which
// a test may turn, is set back afterwards.
class AustauschTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        neuStd = Vars->DveximNeuStd;
    }
    void TearDown() override
    {
        Vars->DveximNeuStd = neuStd;
        SettlementsTest::TearDown();
    }
    bool neuStd = false;
};

// The exchange with house 1, a rental house, in place.
class AustauschMitMietshausTest : public AustauschTest {
protected:
    void SetUp() override
    {
        AustauschTest::SetUp();
        if (!HasFatalFailure())
            haus(1, 0);
    }
};

// The exchange's older standard (DveximNeuStd off) for the test.
class AelteresAustauschTest : public AustauschTest {
protected:
    void SetUp() override
    {
        AustauschTest::SetUp();
        if (HasFatalFailure())
            return;
        Vars->DveximNeuStd = false;
    }
};

// A heating-cost window's settings (DOMV.INI and its lists) go to a user folder of
// the test's own, named by DOMVIRA_USERDATA while the test runs.
class BenutzerdatenTest : public SettlementsTest {
protected:
    QTemporaryDir benutzer;

    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(benutzer.isValid());
        qputenv("DOMVIRA_USERDATA", benutzer.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("DOMVIRA_USERDATA");
        SettlementsTest::TearDown();
    }
};

// The exchange window's files go to a user folder of the test's own.
template <class Basis>
class MitBenutzerordner : public Basis {
protected:
    void SetUp() override
    {
        Basis::SetUp();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(ordner.isValid());
        alterPfad = UserDatenPfad;
        UserDatenPfad = ordner.path() + u'/';
    }
    void TearDown() override
    {
        UserDatenPfad = alterPfad;
        Basis::TearDown();
    }
    QTemporaryDir ordner;
    QString alterPfad;
};

// Runs `f` on the modal window of type T as soon as it is the active one.
template <class T>
void sobaldOffen(std::function<void(T&)> f)
{
    auto warte = std::make_shared<std::function<void()>>();
    *warte = [f, warte] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            f(*w);
            return;
        }
        QTimer::singleShot(10, *warte);
    };
    QTimer::singleShot(0, *warte);
}

}

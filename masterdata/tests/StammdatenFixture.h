#pragma once
#include "core/TVars.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/tests/GlobalStateFixture.h"
#include "core/testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// The global state, the data modules and the CRM data module on a copy of the
// schema template; a logged-in staff member 1 of administration 1; the program's
// messages recorded and answered from `messages.answers`.
class Stammdaten : public GlobalStateTest {
protected:
    QTemporaryDir userDir;
    std::unique_ptr<TMitarbeiter_DM> mitarbeiterDm;
    std::unique_ptr<MessageRecorder> messages;

    void SetUp() override
    {
        GlobalStateTest::SetUp();
        messages = std::make_unique<MessageRecorder>();
        mitarbeiterDm = std::make_unique<TMitarbeiter_DM>(db());
        Mitarbeiter_DM = mitarbeiterDm.get();
        UserDatenPfad = userDir.path() + u'/';
        Vars->IstMitarbeiter = true;
        Vars->AktVerwNr = 1;
        Vars->AktMitarbeiterID = 1;
        Vars->VerwName = QStringLiteral("Verwalter");
        Land = 1;
        SEPAFormat = false;
        // The trash of the tests is a folder of their own.
        QDir().mkpath(trash());
        qputenv("XDG_DATA_HOME", QFile::encodeName(userDir.path() + QStringLiteral("/xdg")));
        db().commitRetaining();
    }
    void TearDown() override
    {
        Mitarbeiter_DM = nullptr;
        mitarbeiterDm.reset();
        UserDatenPfad.clear();
        messages.reset();
        GlobalStateTest::TearDown();
    }
    QString trash() const { return userDir.path() + QStringLiteral("/xdg/Trash/files"); }
    void answer(std::initializer_list<int> a) { messages->answers.insert(messages->answers.end(), a); }
    QStringList texts() const { return messages->texts(); }
    bool said(const QString& part) const { return messages->contains(part); }
    int count(const QString& sql, const SqlParams& p = {}) { return db().scalar(sql, p).toInt(); }
    QVariant value(const QString& sql, const SqlParams& p = {}) { return db().scalar(sql, p); }

    // A staff member assigned to the given administrations.
    int staff(const QString& name, std::initializer_list<int> verwaltungen, const QString& pfad = {})
    {
        const int id = int(db().genId(QStringLiteral("MITARBEITER_ID_GEN")));
        db().execute(QStringLiteral("insert into MITARBEITER (ID, NAME, VORNAME, ZUGRIFF, EMAILPFAD) values (:ID, :N, 'V', 2, :P)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("N"), name}, {QStringLiteral("P"), pfad.isEmpty() ? QVariant() : QVariant(pfad)}});
        for (int v : verwaltungen)
            db().execute(QStringLiteral("insert into VERW_MITARBEITER (VERW_ID, MITARBEITER_ID) values (:V, :M)"),
                         {{QStringLiteral("V"), v}, {QStringLiteral("M"), id}});
        return id;
    }
    int administration(const QString& name)
    {
        const int nr = int(db().genId(QStringLiteral("VERWALTER_NR_GEN")));
        db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME, VERWFIRMA) values (:NR, :N, 'GmbH')"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("N"), name}});
        return nr;
    }
    void house(int onr, int verwnr)
    {
        QString cols, vals;
        for (int i = 1; i <= 99; ++i) {
            cols += QStringLiteral(", GA%1").arg(i);
            vals += QStringLiteral(", 0");
        }
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, VERWNR%1) values (:ONR, 'Haus', 'Weg 1', :V%2)").arg(cols, vals),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("V"), verwnr}});
    }
    // A screenshot of a window (any widget) in the build folder's test output.
    template <class Fenster>
    static void screenshot(Fenster& w, const QString& name)
    {
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(outputDir()).filePath(QStringLiteral("masterdata_") + name + QStringLiteral(".png"))));
    }
};

}

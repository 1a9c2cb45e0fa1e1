#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/Datensicherung.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/tests/SchemaFixture.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TSonstigesForm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace domv;
using test::control;

namespace {

// The page on a database of its own; this PC holds it.
class SonstigesFormTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString daten, ziel;
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    test::MessageRecorder messages;
    int aktObjekt = 0;

    void SetUp() override
    {
        daten = root.path() + QStringLiteral("/daten/");
        ziel = root.path() + QStringLiteral("/ziel/");
        QDir().mkpath(daten);
        QDir().mkpath(ziel);
        QDir().mkpath(AppPaths::userDatenPfad());
        QFile::remove(TVars::DomvIniFileName());
        ASSERT_TRUE(QFile::copy(test::templateFile(), daten + kHauptDatenbank));
        QFile::setPermissions(daten + kHauptDatenbank, QFile::ReadOwner | QFile::WriteOwner);
        Database::create(daten + kBerichteDatenbank);
        vars = std::make_unique<TVars>();
        Vars = vars.get();
        Vars->DatenPfad = daten;
        Vars->DatenbankPfad = daten + kHauptDatenbank;
        UserDatenPfad = AppPaths::userDatenPfad();
        NachweisPfad = root.path() + QStringLiteral("/nachweise/");
        ProgrammTitel = QStringLiteral("Domvira 2011");
        dm = std::make_unique<TMain_DM>();
        Main_DM = dm.get();
        dm->mainDatabase.open(daten + kHauptDatenbank);
        dm->reportDatabase.open(daten + kBerichteDatenbank);
        hauptfensterDienste().aktObjektSetzen = [this] { ++aktObjekt; };
    }
    void TearDown() override
    {
        hauptfensterDienste() = HauptfensterDienste();
        dm.reset();
        Main_DM = nullptr;
        Vars = nullptr;
    }
    void historie(int art, const QDateTime& wann, const QString& pfad, const QString& bemerkung)
    {
        dm->mainDatabase.execute(QStringLiteral("insert into ZOZE_HISTORY (DATUM_ZEIT, PFAD, DATEN, BEMERKUNG) values (:D, :P, :A, :B)"),
                                 {{QStringLiteral("D"), wann}, {QStringLiteral("P"), pfad}, {QStringLiteral("A"), art}, {QStringLiteral("B"), bemerkung}});
        dm->mainDatabase.commitRetaining();
    }
    static void festeZeit(TSonstigesForm& f)
    {
        f.umgebungAnpassen = [](SicherungsUmgebung& u) {
            u.jetzt = [] { return QDateTime(QDate(2011, 3, 31), QTime(17, 45, 3)); };
            u.gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        };
    }
};

TEST_F(SonstigesFormTest, ModesChooseCaptionPageAndKind)
{
    struct Fall {
        int mode;
        const char* titel;
        int seite;
        int art;
        const char* knopf;
    };
    const Fall faelle[] = {
        {0, "Datensicherung", 0, 0, "&Datensicherung starten"},
        {1, "Datensicherung", 0, 1, "&Berichtssicherung starten"},
        {2, "Wiederherstellung", 1, 0, "&Datensicherung starten"},
        {3, "Wiederherstellung", 1, 1, "&Berichtssicherung starten"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.mode);
        TSonstigesForm form(nullptr);
        EXPECT_EQ(SonstigesForm, &form);
        form.modusSetzen(f.mode);
        auto* seiten = control<QTabWidget>(form, QStringLiteral("cxPageControlSonstiges"));
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(seiten->currentIndex(), f.seite);
        EXPECT_FALSE(seiten->isTabEnabled(1 - f.seite));
        EXPECT_FALSE(seiten->isTabVisible(2)); // the import page
        EXPECT_EQ(form.SicherungsArt, f.art);
        EXPECT_EQ(form.SicherungsSeite, f.seite == 0);
        EXPECT_TRUE(control<QRadioButton>(form, f.art ? QStringLiteral("RadioButtonBerichte") : QStringLiteral("RadioButtonDaten"))->isChecked());
        EXPECT_EQ(control<QPushButton>(form, QStringLiteral("SichernBitBtn"))->text(), QString::fromUtf8(f.knopf));
        EXPECT_EQ(control<QPushButton>(form, QStringLiteral("ButtonAuswahl"))->isVisibleTo(&form), f.seite == 1);
        EXPECT_TRUE(control<QPushButton>(form, f.seite == 0 ? QStringLiteral("ZurueckButtonSichern") : QStringLiteral("ZurueckButtonRestore"))
                        ->isVisibleTo(&form));
        control<QProgressBar>(form, QStringLiteral("cxProgressBarImport"));
        control<QLabel>(form, QStringLiteral("StatusLabel"));
    }
    EXPECT_EQ(SonstigesForm, nullptr);

    QWidget host;
    TSonstigesForm eingebettet(nullptr, &host);
    EXPECT_TRUE(eingebettet.Eingebettet);
    EXPECT_EQ(eingebettet.parentWidget(), &host);
    EXPECT_FALSE(control<QPushButton>(eingebettet, QStringLiteral("ZurueckButtonRestore"))->isVisibleTo(&eingebettet));
    EXPECT_TRUE(control<QTabWidget>(eingebettet, QStringLiteral("cxPageControlSonstiges"))->isTabEnabled(1));
}

TEST_F(SonstigesFormTest, KindTextsAndTheHistoryCommands)
{
    const QString vorhanden = ziel + QStringLiteral("BerichteDOMVIRAvom11-03-30_Zeit_0900.001");
    QFile(vorhanden).open(QIODevice::WriteOnly);
    historie(1, QDateTime(QDate(2011, 3, 30), QTime(9, 0, 5)), vorhanden, QStringLiteral("vor dem Umbau"));
    historie(1, QDateTime(QDate(2011, 3, 31), QTime(10, 0)), ziel + QStringLiteral("BerichteDOMVIRAvom11-03-31_Zeit_1000.001"), {});

    TSonstigesForm form(nullptr);
    form.resize(900, 600);
    form.show();
    auto* grid = control<QTableView>(form, QStringLiteral("cxGridHistorie"));
    auto* hinweis = control<QLabel>(form, QStringLiteral("LabelHistorie"));
    EXPECT_EQ(hinweis->text(), QStringLiteral("Noch keine Sicherung durchgeführt."));
    messages.messages.clear();
    control<QPushButton>(form, QStringLiteral("ButtonBeschreibung"))->click();
    control<QPushButton>(form, QStringLiteral("ButtonLoeschen"))->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Noch keine Datensicherung durchgeführt. Bemerkung kann nicht geändert werden."),
                                             QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")}));

    control<QRadioButton>(form, QStringLiteral("RadioButtonNachweise"))->click();
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("LabelUeberschrift"))->text(), QStringLiteral("Nachweise sichern"));
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("LabelInfo2"))->text(),
              QStringLiteral("Dabei werden die aktuellen Domvira 2011 Nachweise im Verzeichnis \"") + NachweisPfad
                  + QStringLiteral("\" überschrieben."));
    control<QRadioButton>(form, QStringLiteral("RadioButtonBerichte"))->click();
    EXPECT_EQ(form.SicherungsArt, 1);
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("LabelUeberschriftRestore"))->text(), QStringLiteral("Berichte wiederherstellen"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_FALSE(hinweis->isVisible());
    // Newest first, with the moment to the second.
    const int spalte = dm->ZozeHistoryIBDataSet.fieldIndex(QStringLiteral("DATUM_ZEIT"));
    EXPECT_EQ(grid->model()->index(1, spalte).data().toString(), QStringLiteral("30.03.2011, 09:00:05"));
    EXPECT_EQ(grid->model()->headerData(spalte, Qt::Horizontal).toString(), QStringLiteral("Erstellt am"));

    // The newest archive has gone: it cannot be chosen.
    messages.messages.clear();
    grid->selectRow(0);
    control<QPushButton>(form, QStringLiteral("ButtonAuswahl"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Die angegebene Datei wurde verschoben oder entfernt. Eine Wiederherstellung ist nicht möglich.")});
    EXPECT_TRUE(form.GewaehlteSicherung.isEmpty());
    grid->selectRow(1);
    control<QPushButton>(form, QStringLiteral("ButtonAuswahl"))->click();
    EXPECT_EQ(form.GewaehlteSicherung, vorhanden);
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("LabelQuelle"))->text(), QDir::toNativeSeparators(vorhanden));

    form.beschreibungAbfragen = [](const QString& bisher) -> std::optional<QString> {
        EXPECT_EQ(bisher, QStringLiteral("vor dem Umbau"));
        return QStringLiteral("Stand vor dem Umbau des Dachgeschosses");
    };
    control<QPushButton>(form, QStringLiteral("ButtonBeschreibung"))->click();
    EXPECT_EQ(dm->mainDatabase.scalar(QStringLiteral("select BEMERKUNG from ZOZE_HISTORY where PFAD=:P"), {{QStringLiteral("P"), vorhanden}}).toString(),
              QStringLiteral("Stand vor dem Umbau des Dachge")); // the column's 30 characters
    control<QPushButton>(form, QStringLiteral("ButtonLoeschen"))->click();
    EXPECT_EQ(dm->mainDatabase.scalar(QStringLiteral("select count(*) from ZOZE_HISTORY")).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(vorhanden)); // the entry goes, the file stays
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

TEST_F(SonstigesFormTest, DataBackupFromTheWindowAndScreenshotsOfBothPages)
{
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("BACKUP"), QStringLiteral("NACH"), ziel);
    TSonstigesForm form(nullptr);
    festeZeit(form);
    form.modusSetzen(0);
    form.resize(860, 620);
    form.show();
    EXPECT_EQ(form.Zielordner(), QDir::cleanPath(ziel) + u'/');
    // The folder button chooses through the shared folder dialog with its write test.
    QString gefragt;
    TVars::setFolderChooser([&](const QString& titel, const QString& start) {
        gefragt = titel + u'|' + start;
        return root.path();
    });
    control<QPushButton>(form, QStringLiteral("ButtonZiel"))->click();
    EXPECT_EQ(gefragt, QStringLiteral("Verzeichnis auswählen|") + ziel);
    EXPECT_EQ(form.Zielordner(), root.path() + u'/');
    TVars::setFolderChooser([&](const QString&, const QString&) { return ziel; });
    control<QPushButton>(form, QStringLiteral("ButtonZiel"))->click();
    TVars::setFolderChooser({});
    EXPECT_EQ(form.Zielordner(), ziel);
    control<QLineEdit>(form, QStringLiteral("EditBeschreibung"))->setText(QStringLiteral("Jahresabschluß 2010"));
    control<QPushButton>(form, QStringLiteral("SichernBitBtn"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001")));
    EXPECT_EQ(aktObjekt, 1);
    auto* grid = control<QTableView>(form, QStringLiteral("cxGridHistorie"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, dm->ZozeHistoryIBDataSet.fieldIndex(QStringLiteral("BEMERKUNG"))).data().toString(),
              QStringLiteral("Jahresabschluß 2010"));
    EXPECT_TRUE(control<QPushButton>(form, QStringLiteral("SichernBitBtn"))->isVisibleTo(&form));
    EXPECT_FALSE(control<QLabel>(form, QStringLiteral("LabelHistorie"))->isVisible());
    control<QLineEdit>(form, QStringLiteral("EditBeschreibung"))->setText(QStringLiteral("(z.B. Jahresabschluß 2011)"));
    EXPECT_TRUE(form.grab().save(test::outputDir() + QStringLiteral("/sonstiges_datensicherung.png")));

    TSonstigesForm restore(nullptr);
    restore.modusSetzen(2);
    restore.resize(860, 620);
    restore.show();
    control<QTableView>(restore, QStringLiteral("cxGridHistorie"))->selectRow(0);
    control<QPushButton>(restore, QStringLiteral("ButtonAuswahl"))->click();
    EXPECT_EQ(restore.GewaehlteSicherung, ziel + QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001"));
    EXPECT_TRUE(restore.grab().save(test::outputDir() + QStringLiteral("/sonstiges_wiederherstellung.png")));
}


TEST_F(SonstigesFormTest, WhileGbakRunsTheWindowTakesNoInput)
{
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("BACKUP"), QStringLiteral("NACH"), ziel);
    const QString gbak = root.path() + QStringLiteral("/gbak");
    {
        QFile f(gbak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nsleep 1\nexit 1\n");
    }
    QFile::setPermissions(gbak, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TSonstigesForm form(nullptr);
    form.umgebungAnpassen = [&](SicherungsUmgebung& u) { u.gbak = gbak; };
    form.modusSetzen(0);
    form.show();
    auto* zurueck = control<QPushButton>(form, QStringLiteral("ZurueckButtonSichern"));
    bool versucht = false;
    QTimer::singleShot(300, &form, [&] {
        versucht = true;
        QTest::mouseClick(zurueck, Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Escape);
        control<QRadioButton>(form, QStringLiteral("RadioButtonBerichte"))->setFocus();
        QTest::keyClick(control<QRadioButton>(form, QStringLiteral("RadioButtonBerichte")), Qt::Key_Space);
    });
    control<QPushButton>(form, QStringLiteral("SichernBitBtn"))->click();
    EXPECT_TRUE(versucht);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.SicherungsArt, 0);
    EXPECT_TRUE(messages.contains(QStringLiteral("(GBAK-Fehlercode 1)")));
    // Afterwards the window answers again.
    QTest::mouseClick(zurueck, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

}

#include "heatingcosts/Exportliste.h"
#include "heatingcosts/ui/TForm_A_Lesen.h"
#include "heatingcosts/ui/TMainForm.h"
#include "core/report/ReportDocument.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// An edition 2.1 A record: customer number 2-8, Ordnungsbegriff 9-21, user number 22-41, billing kind 42.
QString aSatz21(const QString& ob, const QString& nutzer)
{
    QString z(128, u' ');
    z.replace(0, 1, s("A"));
    z.replace(1, 7, s("0004711"));
    z.replace(8, 13, ob);
    z.replace(21, 6, nutzer);
    z.replace(41, 1, s("0"));
    return z;
}

class TMainFormASatzTest : public MitBenutzerordner<AelteresAustauschTest> {
protected:
    void SetUp() override
    {
        MitBenutzerordner::SetUp();
        if (HasFatalFailure())
            return;
        Vars->AlleObjekte = 1;
        haus(1, 0);
        db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 5, 'EG links')"));
        db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 7, 'OG rechts')"));
        db().commitRetaining();
    }
    QString datei(const QString& name, const QStringList& zeilen)
    {
        QFile f(ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& z : zeilen)
            f.write(z.toLatin1() + "\r\n\r\n"); // empty lines between the records are dropped
        return f.fileName();
    }
    int setA(const QString& where)
    {
        return db().scalar(s("select count(*) from SET_A where ") + where).toInt();
    }
};

TEST_F(TMainFormASatzTest, ANewUserReadsTheCompanysAFileAndTakesItsValidRecordOver)
{
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    control<QPushButton>(w, s("Btn_Einstellungen"))->click();
    ASSERT_EQ(w.seite(), TMainForm::Einstellungen);
    bild(w, s("TMainForm_5_Einstellungen_A_Satz"));
    const QString pfad = datei(s("DTTECA"), {aSatz21(s("1234567890005"), s("001005")), aSatz21(s("1234567890009"), s("001009"))});
    QStringList titel;
    w.setOeffnen([&](const QString& t, const QString& filter) {
        titel << t << filter;
        return pfad;
    });
    int protokolle = 0;
    w.protokollVorschau = [&](const report::ReportDocument& d) {
        ++protokolle;
        QImage seite(827, 1169, QImage::Format_RGB32);
        seite.fill(Qt::white);
        QPainter maler(&seite);
        d.paintPage(maler, 0);
        seite.save(outputDir() + s("/TQRListForm_Fehler_A.png"));
    };
    bool gezeigt = false;
    std::function<void()> warte = [&] {
        auto* f = qobject_cast<TForm_A_Lesen*>(QApplication::activeModalWidget());
        if (!f) {
            QTimer::singleShot(10, warte);
            return;
        }
        gezeigt = true;
        EXPECT_EQ(f->windowTitle(), s("A-Sätze übernehmen"));
        EXPECT_EQ(f->lblKundenNr()->text(), s("4711"));
        bild(*f, s("TForm_A_Lesen"));
        auto* ueb = control<QPushButton>(*f, s("Btn_Uebernehmen"));
        EXPECT_EQ(ueb->text(), s("A-&Sätze übernehmen"));
        ASSERT_TRUE(ueb->isEnabled());
        ueb->click();
    };
    QTimer::singleShot(0, warte);
    rec.answers = {mrOk, mrYes, mrOk};
    control<QPushButton>(w, s("Btn_A_Einlesen"))->click();
    EXPECT_EQ(titel, (QStringList{s("2. A-Sätze einlesen :"), s("DTTECA (DTTECA)")}));
    EXPECT_EQ(protokolle, 1);
    EXPECT_TRUE(gezeigt);
    const QStringList t = rec.texts();
    ASSERT_EQ(t.size(), 3) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t[0].startsWith(s("Da es vorkommen kann")));
    EXPECT_EQ(t[1], s("Sollen die gültigen A-Sätze (Anzahl: 1) trotzdem eingelesen werden?"));
    EXPECT_EQ(t[2], s("Daten erfolgreich übernommen."));
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1234567890005' and ONR = 1 and ENR = 5 and NUTZERNR = '001005' and KUNDENNR = 4711")), 1);
    EXPECT_EQ(setA(s("1 = 1")), 1);
    EXPECT_EQ(IniFile(Exportliste::initstatDatei()).readString(s("DATASTAT"), s("IST")), s("SOME"));
    EXPECT_TRUE(control<QPushButton>(w, s("Btn_Export"))->isEnabled());
}

TEST_F(TMainFormASatzTest, ARefusedNameAFaultyFileAndACancelledTakeOverStoreNothing)
{
    db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, NUTZERNR) values ('1234567890005', 1, 1, 7, '001007')"));
    db().commitRetaining();
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    // In 2.1 the name must contain DTTECA.
    QString pfad = datei(s("firma.txt"), {aSatz21(s("1234567890005"), s("001005"))});
    w.setOeffnen([&](const QString&, const QString&) { return pfad; });
    control<QPushButton>(w, s("Btn_A_Einlesen"))->click();
    EXPECT_EQ(rec.texts(), QStringList{s("firma.txt ist keine gültige DTTECA Datei. Wählen Sie eine Datei vom Typ DTTECA aus.")});

    // Every record faulty: the protocol, no question, no dialog.
    rec.messages.clear();
    pfad = datei(s("DTTECA_1"), {aSatz21(s("1234567890005"), s("009005"))});
    int protokolle = 0;
    w.protokollVorschau = [&](const report::ReportDocument&) { ++protokolle; };
    control<QPushButton>(w, s("Btn_A_Einlesen"))->click();
    EXPECT_EQ(protokolle, 1);
    ASSERT_EQ(rec.texts().size(), 1);

    // The Ordnungsbegriff of unit 7 arrives for unit 5: "Abbrechen" keeps the dialog
    // open, closing it undoes the take-over.
    rec.messages.clear();
    pfad = datei(s("DTTECA"), {aSatz21(s("1234567890005"), s("001005"))});
    bool offen = false;
    std::function<void()> warte = [&] {
        auto* f = qobject_cast<TForm_A_Lesen*>(QApplication::activeModalWidget());
        if (!f) {
            QTimer::singleShot(10, warte);
            return;
        }
        control<QPushButton>(*f, s("Btn_Uebernehmen"))->click();
        offen = f->isVisible();
        control<QPushButton>(*f, s("Btn_Abbruch"))->click();
    };
    QTimer::singleShot(0, warte);
    rec.answers = {mrOk, mrCancel};
    control<QPushButton>(w, s("Btn_A_Einlesen"))->click();
    EXPECT_TRUE(offen);
    ASSERT_EQ(rec.texts().size(), 2);
    EXPECT_EQ(rec.texts()[1], s("Ordnungsbegriff : 1234567890005 für Objekt : 001 Einheit : 005\r"
                                "bereits vorhanden für Objekt : 001 Einheit : 007.\rErsetzen ?"));
    EXPECT_EQ(setA(s("ORDNUNGSBEGRIFF = '1234567890005' and ENR = 7")), 1);
    EXPECT_EQ(db().scalar(s("select count(*) from TMP_A")).toInt(), 1); // the reading stays committed
}

}
}

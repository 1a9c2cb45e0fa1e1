#include "heatingcosts/tests/ImportFixture.h"
#include "heatingcosts/ui/TForm_Buchen.h"
#include "heatingcosts/ui/TForm_Umlage2.h"
#include "heatingcosts/ui/TMainForm.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "core/report/ReportDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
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

class TMainFormImportTest : public MitBenutzerordner<ImportFixture> {
protected:
    QString datei(const QString& name, const QStringList& zeilen)
    {
        QFile f(ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& z : zeilen)
            f.write(z.toLatin1() + "\r\n");
        return f.fileName();
    }
    QStringList ergebnisse()
    {
        Ergebnissatz a;
        Ergebnissatz b = a;
        b.nutzer = s("001005.01");
        b.datum = s("311211");
        b.brutto = s("25050");
        Ergebnissatz c = b;
        c.nutzer = s("001007.00");
        c.brutto = s("0");
        return {a.d21(), b.d21(), c.d21()};
    }
    void seiteSpeichern(const report::ReportDocument& d, const QString& name)
    {
        QImage seite(827, 1169, QImage::Format_RGB32);
        seite.fill(Qt::white);
        QPainter maler(&seite);
        d.paintPage(maler, 0);
        seite.save(outputDir() + u'/' + name + s(".png"));
    }
};

TEST_F(TMainFormImportTest, ANewUserPreviewsTheDFileAndTakesItOverWithAKey)
{
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    auto* import = control<QPushButton>(w, s("Btn_Import"));
    ASSERT_TRUE(import->isEnabled());
    import->click();
    ASSERT_EQ(w.seite(), TMainForm::ImportSeite);
    auto* vorschau = control<QPushButton>(w, s("Btn_Vorschau_D"));
    auto* uebernehmen = control<QPushButton>(w, s("Btn_Uebernehmen_D"));
    EXPECT_EQ(vorschau->text(), s("Vorschau der Abrechnungsdaten Heizung (D-Satz - DTTECD)    "));
    EXPECT_FALSE(uebernehmen->isEnabled());
    QApplication::processEvents(); // the layout follows the caption set for the edition
    bild(w, s("TMainForm_3_ImportSeite"));

    const QString pfad = datei(s("DTTECD"), ergebnisse());
    QStringList dialog;
    w.setOeffnen([&](const QString& titel, const QString& filter) {
        dialog << titel << filter;
        return pfad;
    });
    int vorschauen = 0;
    w.importVorschau = [&](const report::ReportDocument& d) {
        ++vorschauen;
        seiteSpeichern(d, s("TQRListForm_imp_Fenster"));
    };
    w.protokollVorschau = [&](const report::ReportDocument&) { ADD_FAILURE() << "no protocol expected"; };
    vorschau->click();
    EXPECT_EQ(dialog, (QStringList{s("D-Sätze einlesen :"), s("DTTECD (DTTECD)")}));
    EXPECT_EQ(vorschauen, 1);
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_TRUE(rec.texts()[0].startsWith(s("Da es vorkommen kann")));
    EXPECT_TRUE(uebernehmen->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, s("Btn_Vorschau_W"))->isEnabled()); // one kind waits at a time

    bool buchenGesehen = false;
    bool umlageGesehen = false;
    sobaldOffen<TForm_Buchen>([&](TForm_Buchen& b) {
        buchenGesehen = true;
        EXPECT_EQ(b.windowTitle(), s("Eintragen der einzelnen Kosten in die Wohnungsanteile in Domvira"));
        EXPECT_EQ(control<QPushButton>(b, s("Btn_Uebernehmen"))->text(), s("D-Satz übernehmen"));
        auto* grid = control<QTableView>(b, s("cxGridVXBuchen"));
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_TRUE(grid->isColumnHidden(b.haeuser().fieldIndex(s("WASSERBEZ"))));
        bild(b, s("TForm_Buchen"));
        sobaldOffen<TForm_Umlage2>([&](TForm_Umlage2& u) {
            umlageGesehen = true;
            EXPECT_EQ(control<QLabel>(u, s("lbl_Obj"))->text(), s("1 -> Lindenhof, Lindenstraße 1, 80331 München"));
            auto* heiz = control<QComboBox>(u, s("CmbUmlage"));
            auto* wasser = control<QComboBox>(u, s("CmbUmlageWasser"));
            EXPECT_EQ(heiz->count(), 3); // empty, 12 and 13
            heiz->setCurrentIndex(heiz->findText(s("12 - Heizkosten")));
            wasser->setCurrentIndex(wasser->findText(s("12 - Heizkosten"))); // refused: it is the heating key
            EXPECT_EQ(wasser->currentText(), QString());
            bild(u, s("TForm_Umlage2"));
            control<QPushButton>(u, s("Btn_OK"))->click();
        });
        control<QPushButton>(b, s("Btn_Umlage"))->click();
        EXPECT_EQ(b.haeuser().value(s("HKUMLAGESCHLUESSEL")).toInt(), 12);
        control<QPushButton>(b, s("Btn_Uebernehmen"))->click();
    });
    uebernehmen->click();
    EXPECT_TRUE(buchenGesehen);
    EXPECT_TRUE(umlageGesehen);
    const QStringList t = rec.texts();
    ASSERT_EQ(t.size(), 3) << t.join(u'\n').toStdString();
    EXPECT_EQ(t[1], s("Schlüssel nicht zulässig bereits als Heizkosten-Umlageschlüssel angegeben."));
    EXPECT_EQ(t[2], s("Daten erfolgreich nach DOMVIRA übergeben."));
    EXPECT_EQ(wert(s("select HKUMLAGESCHLUESSEL || ' ' || HKBEZ || ' ' || coalesce(WASSERUMLAGESCHLUESSEL, 0) from UMLAGE where ONR = 1"))
                  .toString(),
              s("12 Heizkosten 0"));
    EXPECT_DOUBLE_EQ(anteilWert(1, 100500, 12), 100.00);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100501, 12), 250.50);
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 0.00);
    EXPECT_DOUBLE_EQ(ga(1, 12), 350.50);
    EXPECT_FALSE(uebernehmen->isEnabled());
    EXPECT_TRUE(vorschau->isEnabled());
}

TEST_F(TMainFormImportTest, AFaultyFileIsRefusedAndATakeOverWithoutKeysDoesNotStart)
{
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    w.setSeite(TMainForm::ImportSeite);
    QString pfad = datei(s("ergebnis.txt"), ergebnisse());
    w.setOeffnen([&](const QString&, const QString&) { return pfad; });
    auto* vorschau = control<QPushButton>(w, s("Btn_Vorschau_D"));
    vorschau->click();
    EXPECT_EQ(rec.texts(), QStringList{s("ergebnis.txt ist keine gültige DTTECD Datei. Wählen Sie eine Datei vom Typ DTTECD aus.")});

    // A faulty record: the error protocol, nothing stored.
    rec.messages.clear();
    QStringList zeilen = ergebnisse();
    zeilen[1].chop(1);
    pfad = datei(s("DTTECD"), zeilen);
    int protokolle = 0;
    w.protokollVorschau = [&](const report::ReportDocument& d) {
        ++protokolle;
        seiteSpeichern(d, s("TQRListForm_Fehler_D"));
    };
    w.importVorschau = [&](const report::ReportDocument&) { ADD_FAILURE() << "no preview expected"; };
    vorschau->click();
    EXPECT_EQ(protokolle, 1);
    EXPECT_EQ(wert(s("select count(*) from SET_D")).toInt(), 0);
    EXPECT_FALSE(control<QPushButton>(w, s("Btn_Uebernehmen_D"))->isEnabled());

    // A correct file; the house has no key yet: the take-over refuses to start.
    pfad = datei(s("DTTECD"), ergebnisse());
    w.importVorschau = [](const report::ReportDocument&) {};
    vorschau->click();
    rec.messages.clear();
    bool offenNachAblehnung = false;
    sobaldOffen<TForm_Buchen>([&](TForm_Buchen& b) {
        control<QPushButton>(b, s("Btn_Uebernehmen"))->click();
        offenNachAblehnung = b.isVisible();
        // A key stored meanwhile is preselected; "&Zurück" with the boxes untouched
        // stores nothing: a write of UMLAGE would fail from here on.
        db().execute(s("update UMLAGE set HKUMLAGESCHLUESSEL = 12, HKBEZ = 'Heizkosten' where ONR = 1"));
        schreibenVerweigern(s("UMLAGE"));
        sobaldOffen<TForm_Umlage2>([](TForm_Umlage2& u) {
            EXPECT_EQ(control<QComboBox>(u, s("CmbUmlage"))->currentText(), s("12 - Heizkosten"));
            control<QPushButton>(u, s("Btn_OK"))->click();
        });
        control<QPushButton>(b, s("Btn_Umlage"))->click();
        EXPECT_EQ(b.haeuser().value(s("HKUMLAGESCHLUESSEL")).toInt(), 12); // closed with OK, the grid read again
        control<QPushButton>(b, s("Btn_Abbruch"))->click();
    });
    control<QPushButton>(w, s("Btn_Uebernehmen_D"))->click();
    EXPECT_TRUE(offenNachAblehnung);
    const QStringList t = rec.texts();
    ASSERT_EQ(t.size(), 1) << t.join(u'\n').toStdString();
    EXPECT_EQ(t[0], s("Nicht alle Objekte besitzen einen Umlageschlüssel. Bearbeiten Sie zuerst alle Objekte"));
    EXPECT_DOUBLE_EQ(anteilWert(1, 100509, 12), 80.00);
    EXPECT_FALSE(control<QPushButton>(w, s("Btn_Uebernehmen_D"))->isEnabled());
}

TEST_F(TMainFormImportTest, WaterResultsWaitAloneAndAFailedPreviewKeepsTheLastOne)
{
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    w.setSeite(TMainForm::ImportSeite);
    Ergebnissatz e;
    e.art = s("W");
    e.brutto = s("1234");
    const QString pfad = datei(s("DTTECW"), {e.w21()});
    QStringList dialog;
    w.setOeffnen([&](const QString& titel, const QString& filter) {
        dialog << titel << filter;
        return pfad;
    });
    w.importVorschau = [&](const report::ReportDocument& d) { seiteSpeichern(d, s("TQRListForm_imp_W")); };
    control<QPushButton>(w, s("Btn_Vorschau_W"))->click();
    EXPECT_EQ(dialog, (QStringList{s("W-Sätze einlesen :"), s("DTTECW (DTTECW)")}));
    EXPECT_TRUE(control<QPushButton>(w, s("Btn_Uebernehmen_W"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, s("Btn_Vorschau_D"))->isEnabled());
    EXPECT_NEAR(wert(s("select GESAMTKOSTENSALDO from SET_W where DOMVIRA_ID = '1501'")).toDouble(), 12.34, 1e-5);

    // The table cannot be emptied: the preview is undone and the last one stays.
    db().executeScript(s("CREATE EXCEPTION SET_W_GESPERRT 'gesperrt';\n"
                         "SET TERM ^ ;\n"
                         "CREATE TRIGGER SET_W_GESPERRT FOR SET_W BEFORE DELETE AS BEGIN EXCEPTION SET_W_GESPERRT; END^\n"
                         "SET TERM ; ^\n"));
    rec.messages.clear();
    control<QPushButton>(w, s("Btn_Vorschau_W"))->click();
    ASSERT_EQ(rec.texts().size(), 2);
    EXPECT_EQ(rec.texts()[1], s("Error 0037 : Fehler MainForm : Vorschau W"));
    EXPECT_EQ(wert(s("select count(*) from SET_W")).toInt(), 1);
}

}
}

// The import wizard driven as a new user would: file, separators, pairs, import,
// and what going back, cancelling and finishing leave in the database.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "masterdata/tests/KontakteFixture.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TDataImport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace domv {
namespace dataimportfenstertest {

using test::control;

class TDataImportTest : public test::KontakteDaten {
protected:
    QTemporaryDir dateien;

    void SetUp() override
    {
        KontakteDaten::SetUp();
        Vars->KategorListe = {QStringLiteral("Handwerker"), QStringLiteral("Makler")};
        schreiben(QStringLiteral("kunden.csv"),
                  QByteArray("Nachname;Vorname;Ort\r\nMeier;Hans;Bonn\r\nKurz;Eva;Ulm\r\nLang;Otto;Kiel\r\n"));
        schreiben(QStringLiteral("notiz.txt"), QByteArray("kein Import"));
        schreiben(QStringLiteral("bild.png"), QByteArray("x"));
    }
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
        QFile f(QDir(dateien.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QStringList eintraege(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    void waehle(QListWidget* l, const QString& text)
    {
        const auto t = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(t.isEmpty()) << text.toStdString();
        l->setCurrentItem(t.front());
    }
    void bild(TDataImport& dlg, const QString& name)
    {
        dlg.grab().save(test::outputDir() + QStringLiteral("/masterdata_dataimport_") + name + QStringLiteral(".png"));
    }
    int anzahl(const QString& name) { return count(QStringLiteral("select count(*) from LIEFERAN where NAME = :N"), {{QStringLiteral("N"), name}}); }
    // Shown and on the file page with the test's folder; the "Weiter" button.
    QPushButton* bisZurDateiwahl(TDataImport& dlg)
    {
        dlg.show();
        auto* weiter = control<QPushButton>(dlg, QStringLiteral("WeiterBtn"));
        weiter->click();
        weiter->click();
        dlg.setOrdner(dateien.path());
        return weiter;
    }
    // Shown, then through pages 0 to 4 with the three-record file, ";" and Name ← Nachname.
    void bisZurZuordnung(TDataImport& dlg)
    {
        dlg.show();
        auto* weiter = control<QPushButton>(dlg, QStringLiteral("WeiterBtn"));
        bild(dlg, QStringLiteral("0_willkommen"));
        EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("ZurueckBtn"))->isVisible());
        weiter->click();
        bild(dlg, QStringLiteral("1_datenbanktyp"));
        weiter->click();
        ASSERT_EQ(dlg.seite(), 2);
        auto* filter = control<QComboBox>(dlg, QStringLiteral("FilterComboBox1"));
        EXPECT_EQ(filter->currentText(), QStringLiteral("Textdateien (*.txt, *.csv)"));
        dlg.setOrdner(dateien.path());
        auto* liste = control<QListWidget>(dlg, QStringLiteral("FileListBox1"));
        EXPECT_EQ(eintraege(liste), (QStringList{QStringLiteral("kunden.csv"), QStringLiteral("notiz.txt")}));
        waehle(liste, QStringLiteral("kunden.csv"));
        bild(dlg, QStringLiteral("2_datei"));
        weiter->click();
        ASSERT_EQ(dlg.seite(), 3);
        auto* vorschau = control<QTableWidget>(dlg, QStringLiteral("VorschauGrid"));
        // Preset ", Komma": one column per line.
        EXPECT_EQ(vorschau->item(1, 0)->text(), QStringLiteral("Meier;Hans;Bonn"));
        control<QComboBox>(dlg, QStringLiteral("FeldTrennzeichenComboBox"))->setCurrentText(QStringLiteral("; Strichpunkt"));
        EXPECT_EQ(vorschau->columnCount(), 3);
        EXPECT_EQ(vorschau->item(3, 2)->text(), QStringLiteral("Kiel"));
        control<QComboBox>(dlg, QStringLiteral("KategorieComboBox"))->setCurrentText(QStringLiteral("Makler"));
        bild(dlg, QStringLiteral("3_trennzeichen"));
        weiter->click();
        ASSERT_EQ(dlg.seite(), 4);
        auto* ziel = control<QListWidget>(dlg, QStringLiteral("ZielListBox"));
        auto* quelle = control<QListWidget>(dlg, QStringLiteral("QuellListBox"));
        EXPECT_FALSE(eintraege(ziel).contains(QStringLiteral("K.-Nr.")));
        EXPECT_EQ(eintraege(ziel).front(), QStringLiteral("Konto-Nr."));
        EXPECT_EQ(eintraege(quelle), (QStringList{QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Ort")}));
        waehle(ziel, QStringLiteral("Name"));
        waehle(quelle, QStringLiteral("Nachname"));
        control<QPushButton>(dlg, QStringLiteral("HinzufuegenBtn"))->click();
        EXPECT_EQ(eintraege(control<QListWidget>(dlg, QStringLiteral("PaarListBox"))),
                  QStringList{QStringLiteral("Name\tNachname")});
        bild(dlg, QStringLiteral("4_feldpaare"));
    }
};

TEST_F(TDataImportTest, ANewUserImportsThreeContactsThroughToTheEnd)
{
    const int vorher = count(QStringLiteral("select count(*) from LIEFERAN"));
    {
        TDataImport dlg(Main_DM->EigAdrIBDataSet, kontakte(), false, 0);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Assistent: Datenbank importieren"));
        bisZurZuordnung(dlg);
        control<QPushButton>(dlg, QStringLiteral("WeiterBtn"))->click();
        ASSERT_EQ(dlg.seite(), 7);
        EXPECT_EQ(kontakte().recordCount(), 3);
        bild(dlg, QStringLiteral("7_vorschau"));
        control<QPushButton>(dlg, QStringLiteral("WeiterBtn"))->click();
        ASSERT_EQ(dlg.seite(), 9);
        EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("FertigLabel"))->text().contains(QStringLiteral("3 Datensätze")));
        bild(dlg, QStringLiteral("9_fertig"));
        control<QPushButton>(dlg, QStringLiteral("BeendenBtn"))->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    db().rollbackRetaining(); // whatever was not committed
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN")), vorher + 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where NAME in ('Meier', 'Kurz', 'Lang') and BRANCHE = 'Makler' and VORNAME is null")), 3);
    // The contacts' own select is back, the folder kept for the next time.
    EXPECT_EQ(kontakte().selectSql(), QStringLiteral("select * from LIEFERAN"));
    EXPECT_EQ(IniFile(TVarsRoutines::DomvIniFileName()).readString(QStringLiteral("DBIMPORT"), QStringLiteral("DIR")),
              QDir::cleanPath(dateien.path()));
    TDataImport wieder(Main_DM->EigAdrIBDataSet, kontakte(), false, 0);
    EXPECT_EQ(wieder.ordner(), QDir::cleanPath(dateien.path()));
}

TEST_F(TDataImportTest, BackAndForwardImportsTwiceAndCancelLeavesNothing)
{
    {
        TDataImport dlg(Main_DM->EigAdrIBDataSet, kontakte(), false, 0);
        bisZurZuordnung(dlg);
        auto* weiter = control<QPushButton>(dlg, QStringLiteral("WeiterBtn"));
        weiter->click();
        ASSERT_EQ(dlg.seite(), 7);
        control<QPushButton>(dlg, QStringLiteral("ZurueckBtn"))->click();
        ASSERT_EQ(dlg.seite(), 4);
        // Prepared once for this file: the pair is still there.
        EXPECT_EQ(control<QListWidget>(dlg, QStringLiteral("PaarListBox"))->count(), 1);
        weiter->click();
        ASSERT_EQ(dlg.seite(), 7);
        EXPECT_EQ(anzahl(QStringLiteral("Meier")), 2) << "both runs wait in one unit of work";
        control<QPushButton>(dlg, QStringLiteral("AbbruchBtn"))->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(anzahl(QStringLiteral("Meier")), 0);
    db().commitRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("Meier")), 0);
}

TEST_F(TDataImportTest, BackAndForwardThenFinishCommitsBothRunsWithNewKeys)
{
    {
        TDataImport dlg(Main_DM->EigAdrIBDataSet, kontakte(), false, 0);
        bisZurZuordnung(dlg);
        auto* weiter = control<QPushButton>(dlg, QStringLiteral("WeiterBtn"));
        weiter->click();
        control<QPushButton>(dlg, QStringLiteral("ZurueckBtn"))->click();
        weiter->click();
        weiter->click();
        ASSERT_EQ(dlg.seite(), 9);
        control<QPushButton>(dlg, QStringLiteral("BeendenBtn"))->click();
    }
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("Kurz")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(distinct KNR) from LIEFERAN where NAME in ('Meier', 'Kurz', 'Lang')")), 6);
}

TEST_F(TDataImportTest, MessagesForMissingChoices)
{
    TDataImport dlg(Main_DM->EigAdrIBDataSet, kontakte(), false, 0);
    auto* weiter = bisZurDateiwahl(dlg);
    weiter->click();
    EXPECT_EQ(dlg.seite(), 2);
    EXPECT_TRUE(said(QStringLiteral("Bitte wählen Sie eine Datei aus.")));

    waehle(control<QListWidget>(dlg, QStringLiteral("FileListBox1")), QStringLiteral("kunden.csv"));
    weiter->click();
    control<QComboBox>(dlg, QStringLiteral("FeldTrennzeichenComboBox"))->setCurrentText(QStringLiteral("; Strichpunkt"));
    weiter->click();
    ASSERT_EQ(dlg.seite(), 4);
    auto* ziel = control<QListWidget>(dlg, QStringLiteral("ZielListBox"));
    auto* quelle = control<QListWidget>(dlg, QStringLiteral("QuellListBox"));
    auto* paare = control<QListWidget>(dlg, QStringLiteral("PaarListBox"));
    auto* hinzu = control<QPushButton>(dlg, QStringLiteral("HinzufuegenBtn"));
    auto* entfernen = control<QPushButton>(dlg, QStringLiteral("EntfernenBtn"));
    const QString kombinieren = QStringLiteral("Bitte wählen Sie jeweils ein Feld aus, das Sie kombinieren möchten.");

    waehle(ziel, QStringLiteral("Name"));
    hinzu->click(); // no source field
    EXPECT_EQ(texts().count(kombinieren), 1);
    waehle(quelle, QStringLiteral("Nachname"));
    hinzu->click();
    ASSERT_EQ(paare->count(), 1);
    // Both entries are used now: the blanked ones cannot be paired again.
    const int nameZeile = ziel->currentRow();
    ziel->setCurrentRow(nameZeile);
    quelle->setCurrentRow(0);
    hinzu->click();
    EXPECT_EQ(texts().count(kombinieren), 2);
    EXPECT_EQ(paare->count(), 1);
    EXPECT_EQ(dlg.Zuordnung.value(nameZeile + 1), 0);

    entfernen->click(); // no pair selected
    EXPECT_TRUE(said(QStringLiteral("Bitte wählen Sie ein Paar zum Entfernen aus.")));
    paare->setCurrentRow(0);
    entfernen->click();
    EXPECT_EQ(paare->count(), 0);
    EXPECT_EQ(ziel->item(nameZeile)->text(), QStringLiteral("Name"));
    EXPECT_EQ(quelle->item(0)->text(), QStringLiteral("Nachname"));
    EXPECT_EQ(dlg.Zuordnung.value(nameZeile + 1), -1);
}

TEST_F(TDataImportTest, ARefusedValueKeepsTheWizardOnThePairsAndImportsNothing)
{
    schreiben(QStringLiteral("lang.csv"), "Name;Zusatz\r\nA;kurz\r\nB;" + QByteArray(40, 'z') + "\r\n");
    {
        TDataImport dlg(Main_DM->EigAdrIBDataSet, kontakte(), false, 0);
        auto* weiter = bisZurDateiwahl(dlg);
        waehle(control<QListWidget>(dlg, QStringLiteral("FileListBox1")), QStringLiteral("lang.csv"));
        weiter->click();
        control<QComboBox>(dlg, QStringLiteral("FeldTrennzeichenComboBox"))->setCurrentText(QStringLiteral("; Strichpunkt"));
        weiter->click();
        waehle(control<QListWidget>(dlg, QStringLiteral("ZielListBox")), QStringLiteral("Zusatz"));
        waehle(control<QListWidget>(dlg, QStringLiteral("QuellListBox")), QStringLiteral("Zusatz"));
        control<QPushButton>(dlg, QStringLiteral("HinzufuegenBtn"))->click();
        weiter->click();
        EXPECT_EQ(dlg.seite(), 4);
        EXPECT_TRUE(said(QStringLiteral("Datensatz 3: Der Wert für das Feld \"Zusatz\" ist länger als 30 Zeichen")))
            << texts().join(u'\n').toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where ZUSATZ = 'kurz'")), 0);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where ZUSATZ = 'kurz'")), 0);
}

TEST_F(TDataImportTest, OwnerEntryImportsOwnerPersonsAndTheListsRunTheWizard)
{
    StammdatenRegistrieren();
    schreiben(QStringLiteral("eig.csv"), QByteArray("Name,Vorname\r\nBerg,Anna\r\n"));
    const qint64 gen = db().scalar(QStringLiteral("select gen_id(EIGADR_EIGNR_GEN, 0) from RDB$DATABASE")).toLongLong();
    test::beiDialog<TDataImport>([this](TDataImport& dlg) {
        EXPECT_TRUE(dlg.Eigentuemerziel);
        EXPECT_FALSE(control<QComboBox>(dlg, QStringLiteral("KategorieComboBox"))->isVisible());
        auto* weiter = control<QPushButton>(dlg, QStringLiteral("WeiterBtn"));
        weiter->click();
        weiter->click();
        dlg.setOrdner(dateien.path());
        waehle(control<QListWidget>(dlg, QStringLiteral("FileListBox1")), QStringLiteral("eig.csv"));
        weiter->click();
        weiter->click();
        waehle(control<QListWidget>(dlg, QStringLiteral("ZielListBox")), QStringLiteral("Name"));
        waehle(control<QListWidget>(dlg, QStringLiteral("QuellListBox")), QStringLiteral("Name"));
        control<QPushButton>(dlg, QStringLiteral("HinzufuegenBtn"))->click();
        weiter->click();
        weiter->click();
        control<QPushButton>(dlg, QStringLiteral("BeendenBtn"))->click();
    });
    CommandCall call;
    call.modus = 1;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TDataImport"), QStringLiteral("in die Eigentümerliste"), call));
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select ENAME from EIGADR where EIGNR = :N"), {{QStringLiteral("N"), gen + 1}}).toString(),
              QStringLiteral("Berg"));

    // The contact entry: the category of index typ is preset.
    test::beiDialog<TDataImport>([](TDataImport& dlg) {
        EXPECT_FALSE(dlg.Eigentuemerziel);
        EXPECT_EQ(control<QComboBox>(dlg, QStringLiteral("KategorieComboBox"))->currentText(), QStringLiteral("Makler"));
        control<QPushButton>(dlg, QStringLiteral("AbbruchBtn"))->click();
    });
    CommandCall kontakt;
    kontakt.modus = 0;
    kontakt.typ = 1;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TDataImport"), QStringLiteral("in die Kontaktliste"), kontakt));
}

}
}

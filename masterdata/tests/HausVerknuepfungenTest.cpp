// The house dialog's linked records: the reassignment to another administrator,
// the technical contact, the owner of a rented house.
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "masterdata/HausVerknuepfungen.h"
#include "masterdata/Verwalterverguetung.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/tests/Hausdialog.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TVerwListDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QTabWidget>

namespace domv {
namespace {

using test::control;

class HausLinks : public test::Adressen {
protected:
    void SetUp() override
    {
        Adressen::SetUp();
        StammdatenRegistrieren();
        haus(5, 0, 1, QStringLiteral("Lindenhof"));
        const int giro = bestandskonto(QStringLiteral("Giro5"));
        anhaengen(5, giro, 1200);
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=:B, LEVBANKNR2=:B, BKVON=:V, HKVON=:V, BKBIS=:E, HKBIS=:E where ONR=5"),
                     {{QStringLiteral("B"), giro}, {QStringLiteral("V"), QDate(2024, 1, 1)}, {QStringLiteral("E"), QDate(2024, 12, 31)}});
        db().commitRetaining();
        Vars->AktONR = 5;
        Vars->AnzHaeuser = 1;
        Vars->AktHausText = QStringLiteral("005  Lindenhof, Weg 1");
    }
    bool hausDialog(const std::function<void(THStammDlg&)>& aktion) { return test::hausDialogBearbeiten(aktion); }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    QString letzte() const { return texts().isEmpty() ? QString() : texts().last(); }
    QString spalte(const char* s) { return value(QStringLiteral("select %1 from OBJEKTE where ONR = 5").arg(QString::fromLatin1(s))).toString(); }
};

TEST_F(HausLinks, ASingleAdministrationCannotTakeTheHouseOver)
{
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        klick(h, "cxButtonVerwalterNeu");
        EXPECT_EQ(letzte(), HausVerknuepfungen::kMsgNurEinVerwalter);
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(spalte("VERWNR").toInt(), 1);
}

TEST_F(HausLinks, AnotherAdministrationFillsOnlyTheEmptyTaxFields)
{
    const int zweite = administration(QStringLiteral("Zweite"));
    db().execute(QStringLiteral("update VERWALTER set USTID = 'DE123', FINANZAMT = 'Mitte', STEUERNUMMER = '11/22' where NR = :N"),
                 {{QStringLiteral("N"), zweite}});
    db().execute(QStringLiteral("update OBJEKTE set FINANZAMT = 'Nord' where ONR = 5"));
    db().commitRetaining();
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        test::beiDialog<TVerwListDlg>([&](TVerwListDlg& l) {
            ASSERT_TRUE(Main_DM->VerwalterIBDataSet.locate(QStringLiteral("NR"), zweite));
            klick(l, "OKBtn");
        });
        klick(h, "cxButtonVerwalterNeu");
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBLabelVERWNAME"))->text(), QStringLiteral("Zweite"));
        EXPECT_TRUE(h.VerwalterGewechselt);
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(spalte("VERWNR").toInt(), zweite);
    EXPECT_EQ(spalte("USTID"), QStringLiteral("DE123"));
    EXPECT_EQ(spalte("FINANZAMT"), QStringLiteral("Nord")); // a set value stays
    EXPECT_EQ(spalte("STEUERNUMMER"), QStringLiteral("11/22"));
}

TEST_F(HausLinks, TechnicalContactAndOwnerOfARentedHouse)
{
    const int technik = kontakt(QStringLiteral("Haustechnik Süd"));
    const int eigner = eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Eva"));
    db().commitRetaining();
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("KNR")).toInt(), -1);
        f.insert(QStringLiteral("KNR"), technik);
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("AuswahlEigNr"), eigner);
        return true;
    });
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        klick(h, "cxButtonBetreuerWaehlen");
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxLabelBetreuer1"))->text(), QStringLiteral("Haustechnik Süd"));
        klick(h, "cxButtonEigentuemer");
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(spalte("BETREUER_NR1").toInt(), technik);
    EXPECT_EQ(spalte("EIGNR").toInt(), eigner);
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        klick(h, "cxButtonBetreuerLoeschen");
        EXPECT_TRUE(control<QLineEdit>(h, QStringLiteral("cxLabelBetreuer1"))->text().isEmpty());
        klick(h, "OKBtn");
    }));
    EXPECT_TRUE(value(QStringLiteral("select BETREUER_NR1 from OBJEKTE where ONR = 5")).isNull());
}

}
}

namespace domv {
namespace {

// The fee positions on "Verwalter && Vergütung": the preview, the checks, saving, templates.
class HausVerguetung : public HausLinks {
protected:
    void SetUp() override
    {
        HausLinks::SetUp();
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->MwStSatz[1] = 0.19;
        Vars->MwStSatz[2] = 0.07;
        WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [](QVariantMap& f) {
            const bool empfaenger = f.value(QStringLiteral("Auswahlart")).toInt() == 14;
            f.insert(QStringLiteral("AktKNR"), empfaenger ? 70001 : 44000);
            f.insert(QStringLiteral("KontoNrStr"), empfaenger ? QStringLiteral("70001") : QStringLiteral("44000"));
            f.insert(QStringLiteral("KontoBez"), empfaenger ? QStringLiteral("Verwalter") : QStringLiteral("Verwaltung"));
            return true;
        });
    }
    static void seite(THStammDlg& h) { control<QTabWidget>(h, QStringLiteral("cxPageControl1"))->setCurrentIndex(THStammDlg::SeiteVerwalter); }
    static QString text(THStammDlg& h, const char* name) { return control<QLabel>(h, QString::fromLatin1(name))->text(); }
};

TEST_F(HausVerguetung, AFixedAmountPositionIsPreviewedCheckedAndSaved)
{
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        seite(h);
        klick(h, "dxBarButtonVerwVergPosNeu");
        control<QLineEdit>(h, QStringLiteral("cxDBTextEditVerwVergBez"))->setText(QStringLiteral("Grundvergütung"));
        control<QComboBox>(h, QStringLiteral("VerwBerechnungCBox"))->setCurrentIndex(1);
        auto* fest = control<QLineEdit>(h, QStringLiteral("cxDBCurrencyEditVerwVergFest"));
        fest->setText(QStringLiteral("119,00"));
        klick(h, "cxButtonVerwVergNeuBerechnung");
        EXPECT_EQ(text(h, "cxLabelVerwVergNetto"), QStringLiteral("100,00 €"));
        EXPECT_EQ(text(h, "cxLabelVerwVergMwst"), QStringLiteral("19,00 €"));
        EXPECT_EQ(text(h, "cxLabelVerwVergBrutto"), QStringLiteral("119,00 €"));
        EXPECT_EQ(text(h, "cxLabelVerwVergErklaerung"), QStringLiteral("Ergebnis = Festbetrag"));
        // added VAT on 100,00
        fest->setText(QStringLiteral("100,00"));
        control<QComboBox>(h, QStringLiteral("cxComboBoxVerwVergMwstArt"))->setCurrentIndex(1);
        klick(h, "cxButtonVerwVergNeuBerechnung");
        EXPECT_EQ(text(h, "cxLabelVerwVergBrutto"), QStringLiteral("119,00 €"));
        h.grab().save(test::outputDir() + QStringLiteral("/masterdata_haus_verguetung.png"));
        // the accounts are asked for in their order
        klick(h, "dxBarButtonVerwVergSpeichern");
        EXPECT_EQ(letzte(), QStringLiteral("Bitte ein Ausgabekonto auswählen."));
        klick(h, "VerwVergKAuswSpeedButton");
        klick(h, "dxBarButtonVerwVergSpeichern");
        EXPECT_EQ(letzte(), QStringLiteral("Bitte ein Empfängerkonto auswählen."));
        klick(h, "VerwVergLAuswSpeedButton");
        EXPECT_EQ(text(h, "cxLabelVerwVergEmpfaenger"), QStringLiteral("70001 Verwalter"));
        klick(h, "dxBarButtonVerwVergSpeichern");
        EXPECT_EQ(control<QTableView>(h, QStringLiteral("cxGridVerwVerg"))->model()->rowCount(), 1);
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(value(QStringLiteral("select BEZEICHNUNG || '/' || BERECHNUNG || '/' || FESTBETRAG || '/' || MWST_ART || '/' || KNR || '/' || LIEFKNR || '/' || BBEW "
                                   "from VERWVERG where ONR = 5"))
                  .toString(),
              QStringLiteral("Grundvergütung/1/100.00/1/44000/70001/J"));
}

TEST_F(HausVerguetung, OwnerPositionsRefuseRentPercentagesAndTemplatesOfTheOtherSide)
{
    db().execute(QStringLiteral("update OBJEKTE set BSONST = 1 where ONR = 5"));
    if (count(QStringLiteral("select count(*) from OBJEKTE where ONR = 0")) == 0)
        house(0, 1); // the defaults house the templates belong to
    // a tenants' template with number 900
    db().execute(QStringLiteral("insert into VERWVERG (NR, ONR, BEZEICHNUNG, BERECHNUNG, SOLLSTELLEN, MWST_ART, MWST_SATZ, KNR, BANKNR, LIEFKNR, BBEW) "
                                "values (900, 0, 'Mietervorlage', 1, 0, 0, 0, 44000, 1, 70001, 'J')"));
    db().commitRetaining();
    AktObjektArt = 1;
    EXPECT_FALSE(hausDialog([&](THStammDlg& h) {
        seite(h);
        klick(h, "dxBarButtonVerwVergPosNeu");
        auto* art = control<QComboBox>(h, QStringLiteral("VerwBerechnungCBox"));
        art->setCurrentIndex(2);
        EXPECT_EQ(letzte(), QStringLiteral("Für ein WEG-Haus kann die Berechnungsart \"Prozent der Miete\" nicht ausgewählt werden."));
        EXPECT_EQ(art->currentIndex(), 0);
        test::beiDialog<QDialog>([](QDialog& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Verwaltervergütung Positionen - Vorlagen"));
            v.grab().save(test::outputDir() + QStringLiteral("/masterdata_verwverg_vorlagen.png"));
            klick(v, "OKBtn");
        });
        klick(h, "dxBarButtonVerwVergVorlage");
        EXPECT_EQ(letzte(), Verwalterverguetung::kMsgVorlageAndereSeite);
        // saved as a template before it was saved itself: a number of its own, the other template stays
        control<QLineEdit>(h, QStringLiteral("cxDBTextEditVerwVergBez"))->setText(QStringLiteral("Eigentümervorlage"));
        control<QLineEdit>(h, QStringLiteral("cxDBCurrencyEditVerwVergBetrag"))->setText(QStringLiteral("2,50"));
        klick(h, "VerwVergKAuswSpeedButton");
        klick(h, "VerwVergLAuswSpeedButton");
        klick(h, "dxBarButtonVerwVergVorlageSpeichern");
        EXPECT_EQ(letzte(), QStringLiteral("Die Position \"Eigentümervorlage\" wurde als Vorlage gespeichert"));
        klick(h, "dxBarButtonVerwVergAbbruch");
        klick(h, "CancelBtn");
    }));
    EXPECT_EQ(value(QStringLiteral("select BEZEICHNUNG from VERWVERG where ONR = 0 and NR = 900")).toString(), QStringLiteral("Mietervorlage"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERWVERG where ONR = 0 and BEZEICHNUNG = 'Eigentümervorlage' and NR <> 900 and BBEW = 'N'")), 1);
}

}
}

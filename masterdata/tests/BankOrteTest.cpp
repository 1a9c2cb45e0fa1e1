// The bank directory (BANKORT), its list and editor, and the bank fields that
// every master-data window shares.
#include "core/BankIdent.h"
#include "core/datamod/TDM_2.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace domv {
namespace {

using test::control;

class BankOrt : public test::Stammdaten {
protected:
    void eintrag(const QString& bank, const QVariant& blz, int art, const QString& bic = {})
    {
        db().execute(QStringLiteral("insert into BANKORT (BANK, BLZ, ART, BIC) values (:B, :BLZ, :A, :BIC)"),
                     {{QStringLiteral("B"), bank}, {QStringLiteral("BLZ"), blz}, {QStringLiteral("A"), art},
                      {QStringLiteral("BIC"), bic.isEmpty() ? QVariant() : QVariant(bic)}});
    }
    void onlbblz(int land, qint64 blz, const QString& bic, const QString& bank)
    {
        db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (:L, :BLZ, :BIC, :BANK)"),
                     {{QStringLiteral("L"), land}, {QStringLiteral("BLZ"), QString::number(blz)}, {QStringLiteral("BIC"), bic},
                      {QStringLiteral("BANK"), bank}});
    }
};

TEST_F(BankOrt, SaveChecksRunInTheirOrderAndASecondCashBoxPasses)
{
    eintrag(QStringLiteral("Sparkasse"), QStringLiteral("100 500 00"), BankOrte::Bank);
    eintrag(QStringLiteral("Hauptkasse"), QVariant(), BankOrte::Kasse);
    struct Fall {
        BankOrte::Eintrag e;
        int art;
        bool neu;
        bool sepa;
        QString erwartet; // empty: passes
    } faelle[] = {
        {{"", "", ""}, BankOrte::Bank, true, true, BankOrte::kMsgKreditinstitut},
        {{"", "", ""}, BankOrte::Kasse, true, true, BankOrte::kMsgKreditinstitut},
        {{"Volksbank", "", ""}, BankOrte::Bank, true, true, BankOrte::kMsgBLZ},
        {{"Volksbank", "200 300 00", ""}, BankOrte::Bank, true, true, BankOrte::kMsgBIC},
        {{"Volksbank", "200 300 00", ""}, BankOrte::Bank, true, false, {}},
        {{"Volksbank", "100 500 00", "GENODEM1GLS"}, BankOrte::Bank, true, true, BankOrte::kMsgBLZVorhanden},
        {{"Sparkasse Neu", "100 500 00", ""}, BankOrte::Bank, false, false, {}}, // an edited entry keeps its code
        {{"Nebenkasse", "", ""}, BankOrte::Kasse, true, true, {}},               // beside a stored empty code
        {{"Festgeld", "", ""}, BankOrte::Anlagekonto, true, true, {}},
    };
    for (const Fall& f : faelle) {
        const auto fehler = BankOrte::speichernPruefen(f.e, f.art, f.neu, f.sepa, db());
        EXPECT_EQ(fehler ? fehler->text : QString(), f.erwartet) << f.e.bank.toStdString() << " " << f.art;
    }
}

TEST_F(BankOrt, ListAddsACashBoxThroughItsEditorAndHandsBackTheChoice)
{
    eintrag(QStringLiteral("Hauptkasse"), QVariant(), BankOrte::Kasse);
    db().commitRetaining();
    Dataset& ds = DM_2->BankOrteIBDataSet;
    TBankOrtDlg liste(ds);
    liste.Editor->Art = BankOrte::Kasse;
    liste.show();
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Liste der Kassen"));
    auto* grid = control<QTableView>(liste, QStringLiteral("cxGridBankOrt"));
    EXPECT_TRUE(grid->isColumnHidden(ds.fieldIndex(QStringLiteral("BLZ"))));

    test::beiDialog<TBankOrtEDlg>([this](TBankOrtEDlg& ed) {
        EXPECT_EQ(ed.windowTitle(), QStringLiteral("Kasse"));
        EXPECT_FALSE(control<QWidget>(ed, QStringLiteral("BankPanel"))->isVisible());
        control<QLineEdit>(ed, QStringLiteral("BankDBEdit"))->setText(QStringLiteral("Nebenkasse"));
        screenshot(ed, QStringLiteral("bankort_editor_kasse"));
        control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(liste, QStringLiteral("NeuBtn"))->click();
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 2"));
    screenshot(liste, QStringLiteral("bankort_liste"));
    ASSERT_TRUE(ds.locate(QStringLiteral("BANK"), QStringLiteral("Nebenkasse")));
    control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(liste.result(), QDialog::Accepted);
    EXPECT_EQ(liste.Bank, QStringLiteral("Nebenkasse"));
    // Closing the list committed the new entry.
    db().rollbackRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKORT where ART=1")), 2);
}

TEST_F(BankOrt, EditorMasksTheGermanBankCodeAndRefusesADuplicateOfANewBank)
{
    eintrag(QStringLiteral("Sparkasse"), QStringLiteral("100 500 00"), BankOrte::Bank, QStringLiteral("BELADEBEXXX"));
    onlbblz(1, 37040044, QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    Dataset& ds = DM_2->BankOrteIBDataSet;
    ds.setParam(QStringLiteral("iART"), 0);
    ds.open();
    ds.append();
    TBankOrtEDlg ed(ds);
    ed.Art = BankOrte::Bank;
    ed.show();
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Bank"));
    auto* blz = control<QLineEdit>(ed, QStringLiteral("BLZDBEdit"));
    blz->setText(QStringLiteral("37040044"));
    EXPECT_EQ(blz->text(), QStringLiteral("370 400 44"));
    emit blz->editingFinished(); // the directory completes BIC and name
    EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BICDBEdit"))->text(), QStringLiteral("COBADEFFXXX"));
    EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BankDBEdit"))->text(), QStringLiteral("Commerzbank"));
    screenshot(ed, QStringLiteral("bankort_editor_bank"));
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(value(QStringLiteral("select BLZ from BANKORT where BANK='Commerzbank'")).toString(), QStringLiteral("370 400 44"));

    ds.append();
    ed.show();
    blz->setText(QStringLiteral("10050000"));
    control<QLineEdit>(ed, QStringLiteral("BankDBEdit"))->setText(QStringLiteral("Zweite Sparkasse"));
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(QStringLiteral("Die BLZ ist im System schon vorhanden")));
    EXPECT_TRUE(ed.isVisible());
    ed.reject();
    EXPECT_FALSE(ds.isEditing());

    // Austria and Switzerland type their bank codes without the mask.
    Land = 2;
    ds.append();
    ed.show();
    EXPECT_TRUE(blz->inputMask().isEmpty());
    ed.reject();
}

// Reads the BIC vectors: bic, expected ("valid"/"invalid"), note.
QList<QStringList> bicFaelle()
{
    QFile f(test::sourceDir() + QStringLiteral("/testdata/iban-bic-blz/bics_schwifty.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QStringList> out;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (int i = 1; i < zeilen.size(); ++i)
        out << zeilen[i].trimmed().split(u',');
    return out;
}

TEST_F(BankOrt, ValidBicsPassAndInvalidOnesAreQuestioned)
{
    const QList<QStringList> faelle = bicFaelle();
    ASSERT_EQ(faelle.size(), 40);
    for (const QStringList& f : faelle) {
        const bool gueltig = f[1] == QLatin1String("valid");
        EXPECT_EQ(BankIdent::BICGueltig(f[0]), gueltig) << f[0].toStdString();
        Bankverbindung b;
        b.bic = f[0];
        messages->messages.clear();
        answer({mrNo});
        const auto fokus = b.bicVerlassen(db());
        messages->answers.clear();
        if (gueltig) {
            EXPECT_FALSE(said(kMsgBICLaenge)) << f[0].toStdString();
            EXPECT_EQ(b.bic, f[0]);
        } else {
            EXPECT_TRUE(said(kMsgBICLaenge)) << f[0].toStdString();
            EXPECT_TRUE(b.bic.isEmpty()); // "Nein" empties the field
            EXPECT_EQ(fokus, Bankverbindung::Fokus::Weiter);
        }
    }
    // "Ja" keeps the input for correction; an empty BIC passes without a question.
    Bankverbindung b;
    b.bic = QStringLiteral("GENOXXM1GLS");
    answer({mrYes});
    EXPECT_EQ(b.bicVerlassen(db()), Bankverbindung::Fokus::Zurueck);
    EXPECT_EQ(b.bic, QStringLiteral("GENOXXM1GLS"));
    messages->messages.clear();
    b.bic.clear();
    EXPECT_EQ(b.bicVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(BankOrt, DerivedIbanFillsAnEmptyFieldAndReplacesATypedValidOneOnlyAfterAsking)
{
    onlbblz(1, 37040044, QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    const QString erwartet = QStringLiteral("DE89 3704 0044 0532 0130 00");
    Bankverbindung b{QStringLiteral("370 400 44"), QString(), QStringLiteral("532013000"), QString(), QString()};
    b.kontoVerlassen(db());
    EXPECT_EQ(b.iban, erwartet);
    EXPECT_TRUE(messages->messages.empty());

    const QString andere = QStringLiteral("DE02 1203 0000 0000 2020 51"); // valid, another account
    for (const int antwort : {mrNo, mrYes}) {
        b.iban = andere;
        answer({antwort});
        b.kontoVerlassen(db());
        EXPECT_EQ(b.iban, antwort == mrYes ? erwartet : andere);
    }
    EXPECT_EQ(messages->messages.size(), 2u);
    // An invalid typed IBAN gives way without a question.
    b.iban = QStringLiteral("DE00 1111");
    messages->messages.clear();
    b.kontoVerlassen(db());
    EXPECT_EQ(b.iban, erwartet);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(BankOrt, IbanCheckGroupsValidOnesAndQuestionsInvalidOnes)
{
    onlbblz(1, 37040044, QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    Bankverbindung b;
    b.iban = QStringLiteral("de89370400440532013000");
    EXPECT_EQ(b.ibanVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_EQ(b.iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));

    // "Ja" rebuilds it from bank code and account, "Nein" empties it.
    b = {QStringLiteral("370 400 44"), {}, QStringLiteral("532013000"), {}, QStringLiteral("DE88370400440532013000")};
    answer({mrYes});
    EXPECT_EQ(b.ibanVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_EQ(b.iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    b.iban = QStringLiteral("DE88370400440532013000");
    answer({mrNo});
    EXPECT_EQ(b.ibanVerlassen(db()), Bankverbindung::Fokus::Zurueck);
    EXPECT_TRUE(b.iban.isEmpty());
    EXPECT_TRUE(said(kMsgIBANUngueltig));
}

}
}

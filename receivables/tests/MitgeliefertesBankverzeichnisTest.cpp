// The bank-code directory that ships with the program: loaded at the first start
// of a firm, it gives the bank account editor its banks by their code.
#include "core/BankIdent.h"
#include "core/datamod/TDM_2.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/TBankEdDlg.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "receivables/Bankverzeichnis.h"
#include "receivables/tests/ReceivablesFixture.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

namespace domv::test {
namespace {

QStringList* gVerzeichnisLog = nullptr;

void logFangen(QtMsgType, const QMessageLogContext& ctx, const QString& text)
{
    if (gVerzeichnisLog && ctx.category && QByteArray(ctx.category) == "domv.bankverzeichnis")
        *gVerzeichnisLog << text;
}

class MitgeliefertesBankverzeichnis : public ReceivablesTest {
protected:
    int zeilen() { return value(QStringLiteral("select count(*) from ONLBBLZ")).toInt(); }

    // Loads the directory as the first start does, and returns what it logged.
    QStringList erstladen()
    {
        QStringList log;
        gVerzeichnisLog = &log;
        QLoggingCategory::setFilterRules(QStringLiteral("domv.bankverzeichnis.info=true"));
        const QtMessageHandler vorher = qInstallMessageHandler(logFangen);
        EXPECT_TRUE(Bankverzeichnis::ImportBankDirectory(db(), Bankverzeichnis::datei(UserDatenPfad)));
        qInstallMessageHandler(vorher);
        QLoggingCategory::setFilterRules(QString());
        gVerzeichnisLog = nullptr;
        return log;
    }
};

TEST_F(MitgeliefertesBankverzeichnis, LoadsAtTheFirstStartAndFindsBanksByTheirCode)
{
    // A new firm: no service file in the per-user data folder, an empty table.
    ASSERT_EQ(Bankverzeichnis::datei(UserDatenPfad), Bankverzeichnis::kMitgeliefert);
    ASSERT_EQ(zeilen(), 0);
    QStringList zeilenDerDatei;
    ASSERT_TRUE(Bankverzeichnis::dateiLesen(Bankverzeichnis::kMitgeliefert, zeilenDerDatei));
    const int erwartet = Bankverzeichnis::ladbareZeilen(zeilenDerDatei);
    EXPECT_GT(erwartet, 3000) << "the German bank codes";

    const QStringList log = erstladen();
    EXPECT_EQ(zeilen(), erwartet);
    EXPECT_EQ(log, QStringList{QStringLiteral("Bankverzeichnis geladen: %1 Banken aus %2").arg(erwartet).arg(Bankverzeichnis::kMitgeliefert)});
    EXPECT_TRUE(Bankverzeichnis::aktuell(db(), Bankverzeichnis::datei(UserDatenPfad)));
    EXPECT_FALSE(Bankverzeichnis::ImportBankDirectory(db(), Bankverzeichnis::datei(UserDatenPfad))) << "current: not loaded again";

    struct Fall {
        const char* blz;
        const char* bic;
        const char* bank;
    } faelle[] = {
        {"37040044", "COBADEFFXXX", "Commerzbank"},
        {"370 400 44", "COBADEFFXXX", "Commerzbank"},
        {"50010517", "INGDDEFFXXX", "ING-DiBa"},
        {"10000000", "MARKDEF1100", "Bundesbank"},
        {"87052000", "WELADED1FGX", "Sparkasse Mittelsachsen"},
        {"99999999", "", ""},
    };
    for (const Fall& f : faelle) {
        QString bic, bank;
        BankIdent::BICZuBLZ(QString::fromLatin1(f.blz), bic, bank, db());
        EXPECT_EQ(bic, QString::fromLatin1(f.bic)) << f.blz;
        EXPECT_EQ(bank, QString::fromUtf8(f.bank)) << f.blz;
    }
    // a German IBAN from bank code and account, as "BIC und IBAN aus BLZ und Konto-Nr. vorbelegen" builds it
    QString iban;
    ASSERT_TRUE(BankIdent::IBANAusKontoBLZ(QStringLiteral("37040044"), QStringLiteral("COBADEFFXXX"), iban,
                                           QStringLiteral("532013000"), db()));
    EXPECT_EQ(iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));

    // A service file in the per-user data folder takes the shipped file's place.
    const QString service = verzeichnisDatei();
    EXPECT_EQ(Bankverzeichnis::datei(UserDatenPfad), service);
}

TEST_F(MitgeliefertesBankverzeichnis, ANewHouseGetsItsBankAccountFromTheListByTheBankCode)
{
    erstladen();
    haus(1, QStringLiteral("Parkhaus"));
    db().commitRetaining();
    ASSERT_EQ(value(QStringLiteral("select count(*) from BANKORT")).toInt(), 0) << "the list of banks starts empty";
    SEPAFormat = true;

    bool liste = false;
    beiDialog<TBankEdDlg>([&](TBankEdDlg& ed) {
        control<QLineEdit>(ed, QStringLiteral("KurzBezDBEdit"))->setText(QStringLiteral("Giro Park"));
        beiDialog<TBankOrtDlg>([&](TBankOrtDlg& l) {
            liste = true;
            auto* blz = control<QLineEdit>(l, QStringLiteral("EditBLZVerzeichnis"));
            EXPECT_TRUE(blz->isVisible());
            EXPECT_EQ(l.focusWidget(), blz) << "an empty list: the bank code is asked for";
            // a code the directory does not know is named and the list stays
            blz->setText(QStringLiteral("99999999"));
            control<QPushButton>(l, QStringLiteral("VerzeichnisBtn"))->click();
            EXPECT_TRUE(messages.contains(QStringLiteral("Die BLZ 99999999 ist im Bankleitzahlenverzeichnis nicht enthalten.")));
            EXPECT_TRUE(l.isVisible());
            blz->setText(QStringLiteral("87052000"));
            bild(l, QStringLiteral("bankliste_blz"));
            control<QPushButton>(l, QStringLiteral("VerzeichnisBtn"))->click();
        });
        control<QPushButton>(ed, QStringLiteral("ListeBtn"))->click();
        EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BezeichnungDBEdit"))->text(), QStringLiteral("Sparkasse Mittelsachsen"));
        EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BLZDBEdit"))->text(), QStringLiteral("870 520 00"));
        EXPECT_EQ(control<QLineEdit>(ed, QStringLiteral("BICDBEdit"))->text(), QStringLiteral("WELADED1FGX"));
        control<QLineEdit>(ed, QStringLiteral("KontoDBEdit"))->setText(QStringLiteral("123456789"));
        control<QLineEdit>(ed, QStringLiteral("IBANDBEdit"))->setText(QStringLiteral("DE95870520000123456789"));
        bild(ed, QStringLiteral("bestandskonto_aus_verzeichnis"));
        control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    });
    Dataset& banken = DM_2->BankIBDataSet;
    banken.open();
    TBankEdDlg ed(banken);
    EXPECT_TRUE(ed.Neu(0)) << messages.texts().join(u'|').toStdString();
    banken.close();
    EXPECT_TRUE(liste);
    Query q(db(), QStringLiteral("select BEZEICHNUNG, BLZ, BIC, KONTO from BANKEN where KURZBEZ = 'Giro Park'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("Sparkasse Mittelsachsen"));
    EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("WELADED1FGX"));
    EXPECT_EQ(q.value(3).toString().trimmed(), QStringLiteral("123456789"));
}

}
}

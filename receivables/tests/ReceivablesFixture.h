#pragma once
#include "accounting/tests/AccountingFixture.h"
#include "core/WindowRegistry.h"
#include "core/db/Win1252.h"
#include "core/report/ReportStore.h"
#include "receivables/Bankverzeichnis.h"

#include <QFile>
#include <QTextStream>

namespace domv::test {

// The text of the shipped layout of a print type.
inline QByteArray layout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "no shipped layout " << typ.toStdString();
    return {};
}

// The accounting fixture with what transfer orders need: tenants, owners and
// contacts with bank data, paying bank accounts, the bank directory from the
// Bundesbank excerpt of the project's test data, and orders.
class ReceivablesTest : public AccountingTest {
protected:
    QTemporaryDir userDir;
    QString altUserDaten;

    void SetUp() override
    {
        AccountingTest::SetUp();
        altUserDaten = UserDatenPfad;
        UserDatenPfad = userDir.path() + u'/';
        SEPAFormat = false;
        Vars->AktBankNr = 0;
    }
    void TearDown() override
    {
        for (const char* w : {"TKtoAuswDlg", "TLiefListDlg", "TLiefEdDlg"})
            WindowRegistry::instance().remove(QLatin1String(w));
        TVars::setHausPicker({});
        UserDatenPfad = altUserDaten;
        SEPAFormat = false;
        AccountingTest::TearDown();
    }

    static QString testdaten(const QString& datei)
    {
        return testdataDir() + QStringLiteral("/iban-bic-blz/") + datei;
    }

    // "d_a_ch_blz_bic.csv" from the Bundesbank excerpt (bank code pos. 1-8, name
    // 10-67, BIC 140-150, country 1), WIN1252 as the service files come, with
    // extra lines appended as they stand.
    QString verzeichnisDatei(const QStringList& zusatz = {}, const QString& ordner = {})
    {
        QFile quelle(testdaten(QStringLiteral("bundesbank_blz_20121203_excerpt.txt")));
        EXPECT_TRUE(quelle.open(QIODevice::ReadOnly));
        QStringList zeilen;
        for (const QByteArray& satz : quelle.readAll().split('\n')) {
            if (satz.size() < 150)
                continue;
            const QString s = QString::fromLatin1(satz);
            zeilen << s.left(8) + QStringLiteral(";1;") + s.mid(139, 11).trimmed() + u';' + s.mid(9, 58).trimmed();
        }
        zeilen << zusatz;
        const QString pfad = (ordner.isEmpty() ? UserDatenPfad : ordner) + Bankverzeichnis::kDateiName;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(win1252::encode(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return pfad;
    }
    void verzeichnisLaden()
    {
        ASSERT_TRUE(Bankverzeichnis::ImportBankDirectory(db(), verzeichnisDatei()));
    }

    // One row of a table from column values.
    void einfuegen(const QString& tabelle, const SqlParams& werte)
    {
        QStringList cols, vals;
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
            cols << it.key();
            vals << u':' + it.key();
        }
        db().execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabelle, cols.join(u','), vals.join(u',')), werte);
    }
    static SqlParams mit(SqlParams werte, const SqlParams& dazu)
    {
        for (auto it = dazu.cbegin(); it != dazu.cend(); ++it)
            werte.insert(it.key(), it.value());
        return werte;
    }
    void bewohner(int onr, int knr, const SqlParams& werte)
    {
        einfuegen(QStringLiteral("BEWOHNER"), mit(werte, {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}}));
    }
    void eigentuemer(int onr, int knr, int eignr, const SqlParams& adresse)
    {
        einfuegen(QStringLiteral("EIGADR"), mit(adresse, {{QStringLiteral("EIGNR"), eignr}}));
        einfuegen(QStringLiteral("EIGENTUEMER"), {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("EIGNR"), eignr}});
    }
    void kontakt(int knr, int liefknr, const QString& name, const SqlParams& bank = {})
    {
        einfuegen(QStringLiteral("LIEFERAN"), mit(bank, {{QStringLiteral("KNR"), knr},
                                                         {QStringLiteral("LIEFKNR"), liefknr > 0 ? QVariant(liefknr) : QVariant()},
                                                         {QStringLiteral("NAME"), name}}));
    }
    // A paying bank account with its holder and bank data.
    void zahlerBank(int nr, const QString& inhaber, const QString& bez, const QString& blz, const QString& konto,
                    const QString& bic = {}, const QString& iban = {})
    {
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, BLZ, KONTO, BIC, IBAN, STR, "
                                    "PLZORT, KSTAND, KAUSZUGNR, KAUSZUGBLATT) values (:NR, 0, :KB, :BEZ, :INH, :BLZ, :KTO, "
                                    ":BIC, :IBAN, 'Hauptstraße 1', '50667 Köln', 0, 1, 1)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("KB"), QStringLiteral("Konto %1").arg(nr)}, {QStringLiteral("BEZ"), bez},
                      {QStringLiteral("INH"), inhaber}, {QStringLiteral("BLZ"), blz}, {QStringLiteral("KTO"), konto},
                      {QStringLiteral("BIC"), bic.isEmpty() ? QVariant() : QVariant(bic)},
                      {QStringLiteral("IBAN"), iban.isEmpty() ? QVariant() : QVariant(iban)}});
    }
    // The payer columns of an order from the paying bank account `bank`.
    SqlParams zahler(int bank)
    {
        Query q(db(), QStringLiteral("select INHABER, BEZEICHNUNG, BLZ, KONTO, BIC, IBAN, STR, PLZORT from BANKEN where NR=:NR"));
        q.bind(QStringLiteral("NR"), bank);
        q.exec();
        EXPECT_TRUE(q.next());
        return {{QStringLiteral("BANKNR"), bank},
                {QStringLiteral("AGEBER"), q.value(0)},
                {QStringLiteral("AGEBERBANK"), q.value(1)},
                {QStringLiteral("AGEBERBLZ"), q.value(2)},
                {QStringLiteral("AGEBERKONTO"), q.value(3)},
                {QStringLiteral("AGEBERBIC"), q.value(4)},
                {QStringLiteral("AGEBERIBAN"), q.value(5)},
                {QStringLiteral("AGEBERSTR"), q.value(6)},
                {QStringLiteral("AGEBERORT"), q.value(7)}};
    }
    // An order as the transfer list keeps it; extra columns by name replace the defaults.
    int auftrag(const QString& empf, double betrag, const SqlParams& extra = {})
    {
        const int anr = int(db().genId(QStringLiteral("AUFTRAG_ANR_GEN")));
        einfuegen(QStringLiteral("AUFTRAG"), mit({{QStringLiteral("ANR"), anr},
                                                  {QStringLiteral("AART"), 1},
                                                  {QStringLiteral("DATUM"), QDate(2010, 5, 3)},
                                                  {QStringLiteral("DRUCKEN"), QStringLiteral("J")},
                                                  {QStringLiteral("BETRAG"), betrag},
                                                  {QStringLiteral("WSYMBOL"), QStringLiteral("€")},
                                                  {QStringLiteral("EMPF"), empf}},
                                                 extra));
        return anr;
    }
};

}

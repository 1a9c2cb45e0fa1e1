#pragma once
#include "core/Voreinstellungen.h"
#include "core/datamod/TU1_DM.h"
#include "receivables/OnlineBanking.h"
#include "receivables/tests/ReceivablesFixture.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace domv::test {

// Bank statements: the receivables fixture with the bank accounts of the
// statement files in the project's test data, each attached to a house.
class OnlineBankingTest : public ReceivablesTest {
protected:
    QTemporaryDir ordner; // the statement folder
    std::unique_ptr<OnlineBanking> ob;

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(1, QStringLiteral("Parkhaus"));
        haus(2, QStringLiteral("Gartenhaus"));
        onlineBank(11, 1, QStringLiteral("870 520 00"), QStringLiteral("123456789"), QStringLiteral("Spk Chemnitz"));
        onlineBank(12, 1, QStringLiteral("45050050"), QStringLiteral("76198810"), QStringLiteral("Spk Hagen"));
        onlineBank(13, 2, QStringLiteral("10020030"), QStringLiteral("1234567"), QStringLiteral("Berliner Bank"));
        onlineBank(14, 2, QStringLiteral("12345678"), QStringLiteral("1020304050"), QStringLiteral("Testbank"));
        db().commitRetaining();
        ob = neu();
    }
    void TearDown() override
    {
        ob.reset();
        ReceivablesTest::TearDown();
    }

    std::unique_ptr<OnlineBanking> neu()
    {
        auto o = std::make_unique<OnlineBanking>(db(), DM_2->BankIBDataSet, DM_2->MT940IBDataSet, DM_2->OnlAktBuchIBDataSet);
        o->verwNr = 1;
        o->land = 1;
        o->geldsymbol = QStringLiteral("€");
        o->heute = QDate(2024, 6, 10);
        o->anzeigen();
        return o;
    }

    // A bank account of a house with its ledger account 1800 + nr.
    void onlineBank(int nr, int onr, const QString& blz, const QString& kontoNr, const QString& kurz, double kstand = 1000.0)
    {
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, KSTAND, KAUSZUGNR, "
                                    "KAUSZUGBLATT) values (:NR, 0, :K, :B, :BLZ, :KTO, :S, 4, 2)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), kurz}, {QStringLiteral("B"), kurz + QStringLiteral(" Giro")},
                      {QStringLiteral("BLZ"), blz}, {QStringLiteral("KTO"), kontoNr}, {QStringLiteral("S"), kstand}});
        konto(onr, 1800 + nr, kurz, 20, {{QStringLiteral("BANKNR"), nr}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :B, :K)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("B"), nr}, {QStringLiteral("K"), 1800 + nr}});
    }

    // The receivables data module for the booking windows and automatic voucher
    // numbers; the preferences before go to alt for TearDown.
    void mietmodulAnlegen(std::unique_ptr<TU1_DM>& u1, Voreinstellungen& alt)
    {
        u1 = std::make_unique<TU1_DM>(db());
        U1_DM = u1.get();
        alt = voreinstellungen();
        voreinstellungen().BuchAutoBel = true;
    }

    static QString mt940(const QString& datei) { return testdataDir() + QStringLiteral("/mt940/") + datei; }
    // A statement file of the test data copied into the folder (under another name when given).
    QString kopie(const QString& datei, const QString& name = {})
    {
        const QString ziel = ordner.path() + u'/' + (name.isEmpty() ? datei : name);
        QFile::remove(ziel);
        EXPECT_TRUE(QFile::copy(mt940(datei), ziel)) << datei.toStdString();
        QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return ziel;
    }
    // A file of the test's own (lines joined with CR LF, WIN1252).
    QString datei(const QString& name, const QStringList& zeilen)
    {
        const QString pfad = ordner.path() + u'/' + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(win1252::encode(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return pfad;
    }
    // Imports files of the test data by name (copied into the folder first).
    OnlineBanking::Import importieren(const QStringList& dateien)
    {
        for (const QString& d : dateien)
            if (!QFile::exists(ordner.path() + u'/' + d))
                kopie(d);
        return ob->importieren(ordner.path(), dateien);
    }
    int zeilen(const QString& bedingung = QStringLiteral("1 = 1"))
    {
        return value(QStringLiteral("select count(*) from BAUSZUG940 where ") + bedingung).toInt();
    }
};

}

// The transfer run and the direct-debit run write the SEPA file of the firm's
// message version: valid against its official schema, with the facts of the
// items they take, IBAN-only accounts without a made-up bank; a file that its
// check refuses is not written and marks nothing.
#include "receivables/tests/LastschriftFixture.h"
#include "receivables/tests/XmlSchema.h"
#include "receivables/SEPADateipruefung.h"
#include "receivables/SEPAXML.h"
#include "receivables/Ueberweisungslauf.h"

#include <QSet>

namespace domv::test {

namespace {
using SEPAXML::Version;
}

// The houses, tenants and owner of the direct debits (LastschriftTest) and transfer
// orders from both collecting accounts. Emil Özdemir and "Müller & Söhne" give
// only their IBAN; Jörg Maier's account is held by "Jörg Maier & Söhne", whose
// mandate is collected for the first time.
class SEPALaeufeTest : public LastschriftTest {
protected:
    const QDate datum = heute.addDays(5);
    const QDateTime jetzt = QDateTime(heute, QTime(10, 23, 45));

    void SetUp() override
    {
        LastschriftTest::SetUp();
        db().execute(QStringLiteral("update BEWOHNER set BBIC=null where ONR=1 and KNR=100300"));
        db().execute(QStringLiteral("update BEWOHNER set BKONTOINH='Jörg Maier & Söhne', SEPA_MAN_ART=0 where ONR=1 and KNR=100100"));
        lastschrift(1, 100100, {500.0, 120.0}, monatsErster, QStringLiteral("Miete"));
        lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
        lastschrift(1, 100300, {90.0}, monatsErster, QStringLiteral("Miete"));
        lastschrift(1, 200100, {250.0}, monatsErster, QStringLiteral("Hausgeld"));
        lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
        auftrag(QStringLiteral("Stadtwerke Köln"), 80.1, mit(zahler(1), empfaenger("COLSDE33XXX", "DE87200500001234567890", "Strom")));
        auftrag(QStringLiteral("Müller & Söhne"), 1190.0, mit(zahler(1), empfaenger("", "DE21300209000106531065", "Dach")));
        auftrag(QStringLiteral("Hofgärtner"), 50.0, mit(zahler(2), empfaenger("INGDDEFFXXX", "DE21500500001234567897", "Rasen")));
        db().commitRetaining();
    }

    static SqlParams empfaenger(const char* bic, const char* iban, const char* zweck)
    {
        return {{QStringLiteral("EMPFBLZ"), QStringLiteral("10000000")}, {QStringLiteral("EMPFKONTO"), QStringLiteral("1")},
                {QStringLiteral("EMPFBANK"), QStringLiteral("Bank")},    {QStringLiteral("EMPFBIC"), QString::fromLatin1(bic)},
                {QStringLiteral("EMPFIBAN"), QString::fromLatin1(iban)}, {QStringLiteral("VZWECK1"), QString::fromLatin1(zweck)}};
    }

    void versionWaehlen(Version v)
    {
        db().execute(QStringLiteral("update STATUS set SEPA_VERSION=:V where NR=1"), {{QStringLiteral("V"), SEPAXML::versionsWert(v)}});
        db().commitRetaining();
    }
    // Every item open again, as before a run.
    void zuruecksetzen()
    {
        for (const char* sql : {"delete from UEBDTA", "update AUFTRAG set DRUCKEN='J'", "delete from SLEVBUCH",
                                "update BUCHUNG set LASTERZEUGT=0, LBNR=null where LASTERZEUGT=1", "delete from ZAHLDATEI"})
            db().execute(QString::fromLatin1(sql));
        db().commitRetaining();
        for (const QString& f : dateien())
            QFile::remove(ordner() + f);
        messages.messages.clear();
    }
    // The run of one kind; the file's bytes, empty when none was written.
    QByteArray laufen(bool ueberweisung, int* ausgelassen = nullptr)
    {
        if (ueberweisung) {
            Dataset ds(db(), QStringLiteral("AuftrIBDataSet"),
                       QStringLiteral("select * from auftrag where AART=1 and DRUCKEN='J' order by BankNR, Datum, Empf"));
            ds.open();
            const auto lauf = Ueberweisungslauf::SEPALauf(db(), Ueberweisungslauf::auftraege(ds), ordner(), datum, heute, jetzt);
            if (ausgelassen)
                *ausgelassen = messages.contains(Ueberweisungslauf::fehlendeBankdatenText(1)) ? 1 : 0;
            if (lauf.ergebnis != Ueberweisungslauf::Ergebnis::Erstellt)
                return {};
        } else {
            messages.answers = {mrYes, mrNo}; // the date as it is; the mandates as they are
            const auto lauf = Lastschriften::SEPALauf(db(), alle(), ordner(), datum, datum.toString(QStringLiteral("dd.MM.yyyy")), jetzt);
            if (ausgelassen)
                *ausgelassen = lauf.unvollstaendig;
            if (lauf.ergebnis != Lastschriften::Ergebnis::Erstellt)
                return {};
        }
        const QStringList f = dateien();
        return f.size() == 1 ? lesen(f[0]) : QByteArray();
    }
    int markiert(bool ueberweisung)
    {
        return value(ueberweisung ? QStringLiteral("select count(*) from UEBDTA where ART <> 3")
                                  : QStringLiteral("select count(*) from BUCHUNG where LASTERZEUGT=1 and OPNR=BNR"))
            .toInt();
    }
};

TEST_F(SEPALaeufeTest, BothRunsWriteTheFileOfTheChosenVersionWithTheFactsOfTheirItems)
{
    struct Fall {
        bool ueberweisung;
        Version version;
    };
    for (const Fall f : {Fall{true, Version::Iso2019}, Fall{false, Version::Iso2019}, Fall{true, Version::Dk2009},
                         Fall{false, Version::Dk2009}}) {
        const QString nachricht = SEPAXML::nachricht(f.ueberweisung, f.version);
        SCOPED_TRACE(nachricht.toStdString());
        const bool neu = f.version == Version::Iso2019;
        zuruecksetzen();
        versionWaehlen(f.version);
        int ausgelassen = -1;
        const QByteArray xml = laufen(f.ueberweisung, &ausgelassen);
        ASSERT_FALSE(xml.isEmpty()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(schemaFehler(xml, nachricht + QStringLiteral(".xsd")), QStringList());
        EXPECT_EQ(SEPADateipruefung::ersterFehler(xml, nachricht), QString());
        const QString ns = SEPAXML::namensraum(f.ueberweisung, f.version);
        auto x = [&](const QString& pfad) { return xpath(xml, ns, pfad); };
        auto menge = [&](const QString& pfad) {
            const QStringList l = x(pfad);
            return QSet<QString>(l.begin(), l.end());
        };
        // The IBAN-only item is written in 2019 only; 2009 leaves it to the user.
        EXPECT_EQ(ausgelassen, neu ? 0 : 1);
        const QString iban = f.ueberweisung ? QStringLiteral("Mueller  Soehne") : QStringLiteral("Emil OEzdemir");
        const QString tx = f.ueberweisung ? QStringLiteral("CdtTrfTxInf") : QStringLiteral("DrctDbtTxInf");
        const QString gegen = f.ueberweisung ? QStringLiteral("Cdtr") : QStringLiteral("Dbtr");
        const QString von = QStringLiteral("//p:%1[p:%2/p:Nm='%3']").arg(tx, gegen, iban);
        EXPECT_EQ(x(von).size(), neu ? 1 : 0);
        const int anzahl = x(QStringLiteral("//p:") + tx).size();
        EXPECT_EQ(x(QStringLiteral("//p:GrpHdr/p:NbOfTxs")), QStringList{QString::number(anzahl)});
        EXPECT_EQ(markiert(f.ueberweisung), anzahl);

        if (f.ueberweisung) {
            EXPECT_EQ(anzahl, neu ? 3 : 2);
            EXPECT_EQ(x(QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{neu ? QStringLiteral("1320.10") : QStringLiteral("130.10")});
            EXPECT_EQ(menge(QStringLiteral("//p:PmtInf/p:NbOfTxs | //p:PmtInf/p:CtrlSum")),
                      neu ? (QSet<QString>{QStringLiteral("2"), QStringLiteral("1270.10"), QStringLiteral("1"), QStringLiteral("50.00")})
                          : (QSet<QString>{QStringLiteral("1"), QStringLiteral("80.10"), QStringLiteral("50.00")}));
            EXPECT_EQ(menge(neu ? QStringLiteral("//p:ReqdExctnDt/p:Dt") : QStringLiteral("//p:ReqdExctnDt")),
                      QSet<QString>{datum.toString(Qt::ISODate)});
            EXPECT_EQ(menge(QStringLiteral("//p:Cdtr/p:Nm")),
                      neu ? (QSet<QString>{QStringLiteral("Stadtwerke Koeln"), QStringLiteral("Mueller  Soehne"), QStringLiteral("Hofgaertner")})
                          : (QSet<QString>{QStringLiteral("Stadtwerke Koeln"), QStringLiteral("Hofgaertner")}));
            // No bank of the payee who gave only the IBAN: the element is left out.
            if (neu) {
                EXPECT_EQ(x(von + QStringLiteral("/p:CdtrAgt")).size(), 0);
            }
        } else {
            EXPECT_EQ(anzahl, neu ? 5 : 4);
            // Per block: the sequence type, count and sum of its items.
            QSet<QString> bloecke;
            const QStringList seq = x(QStringLiteral("//p:PmtInf/p:PmtTpInf/p:SeqTp"));
            const QStringList n = x(QStringLiteral("//p:PmtInf/p:NbOfTxs"));
            const QStringList summe = x(QStringLiteral("//p:PmtInf/p:CtrlSum"));
            for (int i = 0; i < seq.size(); ++i)
                bloecke << seq[i] + u' ' + n.value(i) + u' ' + summe.value(i);
            EXPECT_EQ(bloecke, neu ? (QSet<QString>{QStringLiteral("FRST 1 620.00"), QStringLiteral("RCUR 3 640.00"), QStringLiteral("RCUR 1 400.00")})
                                   : (QSet<QString>{QStringLiteral("FRST 1 620.00"), QStringLiteral("RCUR 2 550.00"), QStringLiteral("RCUR 1 400.00")}));
            EXPECT_EQ(x(QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{neu ? QStringLiteral("1660.00") : QStringLiteral("1570.00")});
            EXPECT_EQ(menge(QStringLiteral("//p:DrctDbtTx/p:CdtrSchmeId//p:Othr/p:Id")), QSet<QString>{QStringLiteral("DE98ZZZ09999999999")});
            QSet<QString> mandate{QStringLiteral("M-1-100100"), QStringLiteral("M-1-100200"), QStringLiteral("M-E-1"), QStringLiteral("M-2-100100")};
            if (neu)
                mandate << QStringLiteral("M-1-100300");
            EXPECT_EQ(menge(QStringLiteral("//p:MndtId")), mandate);
            EXPECT_EQ(menge(QStringLiteral("//p:DtOfSgntr")), QSet<QString>{QStringLiteral("2013-10-01")});
            EXPECT_EQ(menge(QStringLiteral("//p:ReqdColltnDt")), QSet<QString>{datum.toString(Qt::ISODate)});
            EXPECT_TRUE(menge(QStringLiteral("//p:Dbtr/p:Nm")).contains(QStringLiteral("Joerg Maier  Soehne")));
            // The debtor who gave only the IBAN: "NOTPROVIDED" where the message demands a bank, no BIC.
            if (neu) {
                EXPECT_EQ(x(von + QStringLiteral("/p:DbtrAgt/p:FinInstnId/p:Othr/p:Id")), QStringList{QStringLiteral("NOTPROVIDED")});
                EXPECT_EQ(x(von + QStringLiteral("/p:DbtrAgt//p:BICFI")).size(), 0);
            }
        }
        // The own banks by their BIC, in the element of the version.
        EXPECT_EQ(menge(QStringLiteral("//p:PmtInf/p:") + (f.ueberweisung ? QStringLiteral("DbtrAgt") : QStringLiteral("CdtrAgt"))
                        + (neu ? QStringLiteral("//p:BICFI") : QStringLiteral("//p:BIC"))),
                  QSet<QString>{QStringLiteral("COBADEFFXXX")});
    }
}

TEST_F(SEPALaeufeTest, AFileItsCheckRefusesIsNotWrittenAndMarksNothing)
{
    // An IBAN typed with dashes passes the character rule but not the schema.
    db().execute(QStringLiteral("update BEWOHNER set BIBAN='DE54-1000-0000-0000-0123-45' where ONR=1 and KNR=100200"));
    db().execute(QStringLiteral("update AUFTRAG set EMPFIBAN='DE21-3002-0900-0106-5310-65' where EMPF='Müller & Söhne'"));
    db().commitRetaining();
    for (const bool ueberweisung : {true, false}) {
        SCOPED_TRACE(ueberweisung ? "transfers" : "direct debits");
        zuruecksetzen();
        EXPECT_TRUE(laufen(ueberweisung).isEmpty());
        EXPECT_TRUE(dateien().isEmpty());
        EXPECT_EQ(markiert(ueberweisung), 0);
        EXPECT_EQ(value(ueberweisung ? QStringLiteral("select count(*) from UEBDTA") : QStringLiteral("select count(*) from SLEVBUCH")).toInt(), 0);
        const QString wert = ueberweisung ? QStringLiteral("DE21-3002-0900-0106-5310-65") : QStringLiteral("DE54-1000-0000-0000-0123-45");
        EXPECT_TRUE(messages.contains(SEPAXML::kMsgFehler + QStringLiteral("Die Datei entspricht nicht dem Schema ")
                                      + SEPAXML::nachricht(ueberweisung, Version::Iso2019)))
            << messages.texts().join(u'\n').toStdString();
        EXPECT_TRUE(messages.contains(QStringLiteral("Element „IBAN“: der Wert „") + wert + QStringLiteral("“ hat nicht die vorgeschriebene Form.")));
    }
}

}

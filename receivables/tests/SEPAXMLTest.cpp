#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/tests/XmlSchema.h"
#include "core/FileWrite.h"
#include "receivables/SEPADateipruefung.h"
#include "receivables/SEPAXML.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <optional>

namespace domv::test {

namespace {

using SEPAXML::Version;
constexpr Version kBeideVersionen[] = {Version::Iso2019, Version::Dk2009};

QByteArray datei(const QString& pfad)
{
    QFile f(testdataDir() + QStringLiteral("/sepa/") + pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

// The payments of a sample file, as our staging rows.
std::vector<SEPAXML::Zahlung> ausBeispiel(const QString& name)
{
    const QByteArray xml = datei(QStringLiteral("samples/") + name);
    const bool ueberweisung = xml.contains("pain.001.");
    const QString ns = QString::fromLatin1(xml.mid(xml.indexOf("urn:iso:std:iso:20022:tech:xsd:pain."), 46));
    const QString tx = ueberweisung ? QStringLiteral("//p:CdtTrfTxInf") : QStringLiteral("//p:DrctDbtTxInf");
    const QString gegen = ueberweisung ? QStringLiteral("Cdtr") : QStringLiteral("Dbtr");
    const QString eigen = ueberweisung ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
    auto alle = [&](const QString& pfad) { return xpath(xml, ns, pfad); };
    auto bic = [&](const QString& agent) { return alle(agent + QStringLiteral("//p:BIC | ") + agent + QStringLiteral("//p:BICFI")); };
    const QStringList betraege = alle(tx + QStringLiteral("//p:InstdAmt"));
    const QStringList namen = alle(tx + QStringLiteral("/p:") + gegen + QStringLiteral("/p:Nm"));
    const QStringList ibans = alle(tx + QStringLiteral("/p:") + gegen + QStringLiteral("Acct/p:Id/p:IBAN"));
    const QStringList bics = bic(tx + QStringLiteral("/p:") + gegen + QStringLiteral("Agt"));
    const QStringList zwecke = alle(tx + QStringLiteral("/p:RmtInf/p:Ustrd"));
    const QStringList mandate = alle(tx + QStringLiteral("//p:MndtId"));
    const QStringList mandatDaten = alle(tx + QStringLiteral("//p:DtOfSgntr"));
    const QString glaeubiger = alle(QStringLiteral("//p:CdtrSchmeId//p:Othr/p:Id")).value(0);
    std::vector<SEPAXML::Zahlung> out;
    for (int i = 0; i < betraege.size(); ++i) {
        SEPAXML::Zahlung z;
        z.betrag = betraege[i].toDouble();
        z.ageber = alle(QStringLiteral("//p:PmtInf/p:") + eigen + QStringLiteral("/p:Nm")).value(0);
        z.ageberIban = alle(QStringLiteral("//p:PmtInf/p:") + eigen + QStringLiteral("Acct/p:Id/p:IBAN")).value(0);
        z.ageberBic = bic(QStringLiteral("//p:PmtInf/p:") + eigen + QStringLiteral("Agt")).value(0);
        z.empf = namen.value(i);
        z.empfIban = ibans.value(i);
        z.empfBic = bics.value(i);
        z.vzweck = zwecke.value(i);
        z.mandatId = mandate.value(i);
        z.mandatDatum = QDate::fromString(mandatDaten.value(i), Qt::ISODate);
        z.creditorId = glaeubiger;
        z.onr = 1;
        z.knr = 100100 + 100 * i;
        out.push_back(z);
    }
    return out;
}

SEPAXML::Kopf kopf(bool ueberweisung, Version v = Version::Iso2019)
{
    SEPAXML::Kopf k;
    k.ueberweisung = ueberweisung;
    k.version = v;
    k.erstellt = QDateTime(QDate(2013, 5, 14), QTime(10, 23, 45, 123), QTimeZone(7200));
    k.laufNr = 57;
    k.datum = QDate(2010, 11, 25);
    k.initiator = QStringLiteral("Verwalter Hausverwaltung Bär & Co.");
    return k;
}

SEPAXML::BankNummer bankNr()
{
    return [](const QString& bic, const QString&) { return bic == u"BANKDEFFXXX" ? QStringLiteral("4") : QString(); };
}

QStringList werte(const SEPAXML::Dokument& d, const SEPAXML::Kopf& k, const QString& pfad)
{
    return xpath(d.xml, SEPAXML::namensraum(k.ueberweisung, k.version), pfad);
}

// The schema's faults (testdata's copy of the official schema) and then the
// program's own check; both empty for a file the bank takes.
QStringList faults(const QByteArray& xml, const SEPAXML::Kopf& k)
{
    const QString nachricht = SEPAXML::nachricht(k.ueberweisung, k.version);
    QStringList f = schemaFehler(xml, nachricht + QStringLiteral(".xsd"));
    if (const QString eigen = SEPADateipruefung::ersterFehler(xml, nachricht); !eigen.isEmpty())
        f << eigen;
    return f;
}

}

TEST(SEPAXML, TransfersOfTheSampleGiveAValidFileInEitherVersion)
{
    const auto zahlungen = ausBeispiel(QStringLiteral("sepaking_pain.001.002.03.xml"));
    ASSERT_EQ(zahlungen.size(), 2u);
    EXPECT_EQ(zahlungen[1].empf, QStringLiteral("Other Creditor Name"));
    for (const Version v : kBeideVersionen) {
        const SEPAXML::Kopf k = kopf(true, v);
        const bool neu = v == Version::Iso2019;
        SCOPED_TRACE(SEPAXML::nachricht(true, v).toStdString());
        const SEPAXML::Dokument d = SEPAXML::erstellen(zahlungen, k, bankNr());
        EXPECT_EQ(faults(d.xml, k), QStringList());
        EXPECT_FALSE(schemaFehler(QByteArray(d.xml).replace("<ChrgBr>SLEV", "<ChrgBr>NONE"),
                                  SEPAXML::nachricht(true, v) + QStringLiteral(".xsd"))
                         .isEmpty());
        EXPECT_EQ(d.anzahl, 2);
        EXPECT_EQ(d.cent, 665586);
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:GrpHdr/p:NbOfTxs")), QStringList{QStringLiteral("2")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{QStringLiteral("6655.86")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:PmtInf/p:NbOfTxs")), QStringList{QStringLiteral("2")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:PmtInf/p:CtrlSum")), QStringList{QStringLiteral("6655.86")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:InstdAmt")), (QStringList{QStringLiteral("6543.14"), QStringLiteral("112.72")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:Cdtr/p:Nm")),
                  (QStringList{QStringLiteral("Creditor Name"), QStringLiteral("Other Creditor Name")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:MsgId")), QStringList{QStringLiteral("13-05-14-1023/57")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:CreDtTm")), QStringList{QStringLiteral("2013-05-14T10:23:45.123+02:00")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:PmtInfId")), QStringList{QStringLiteral("13-05-14-1023/57/4-1")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:EndToEndId")),
                  (QStringList{QStringLiteral("13-05-14-1023/57/4/0"), QStringLiteral("13-05-14-1023/57/4/1")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:InitgPty/p:Nm")), QStringList{QStringLiteral("Verwalter Hausverwaltung Baer  Co.")});
        // The date as the version writes it, the banks by their BIC in its element.
        EXPECT_EQ(werte(d, k, neu ? QStringLiteral("//p:ReqdExctnDt/p:Dt") : QStringLiteral("//p:ReqdExctnDt")),
                  QStringList{QStringLiteral("2010-11-25")});
        EXPECT_EQ(werte(d, k, neu ? QStringLiteral("//p:BICFI") : QStringLiteral("//p:BIC")),
                  (QStringList{QStringLiteral("BANKDEFFXXX"), QStringLiteral("SPUEDE2UXXX"), QStringLiteral("SPUEDE2UXXX")}));
        // One element per line, CR LF, ASCII only; the namespace and schema of the version.
        const QList<QByteArray> zeilen = d.xml.split('\n');
        EXPECT_EQ(zeilen.front(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"));
        const QByteArray ns = SEPAXML::namensraum(true, v).toLatin1();
        EXPECT_EQ(zeilen.value(1), "<Document xmlns=\"" + ns + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xsi:schemaLocation=\"" + ns + " " + SEPAXML::nachricht(true, v).toLatin1() + ".xsd\">\r");
        EXPECT_TRUE(zeilen.contains(QByteArray("<InstrPrty>NORM</InstrPrty>\r")));
        EXPECT_TRUE(zeilen.contains(QByteArray("<InstdAmt Ccy=\"EUR\">6543.14</InstdAmt>\r")));
        for (const char c : d.xml)
            ASSERT_TRUE(static_cast<unsigned char>(c) < 128);
    }
    EXPECT_EQ(SEPAXML::nachricht(true, Version::Iso2019), QStringLiteral("pain.001.001.09"));
    EXPECT_EQ(SEPAXML::namensraum(true, Version::Iso2019), SEPAXML::kNamespaceUeberweisung);
    EXPECT_EQ(SEPAXML::dateiName(true, kopf(true).erstellt), QStringLiteral("SEPA_UEBERWEISUNG_2013-05-14T102345.123+0200.XML"));
}

TEST(SEPAXML, DirectDebitsOfTheSampleGiveAValidFileInEitherVersion)
{
    auto zahlungen = ausBeispiel(QStringLiteral("sepaking_pain.008.002.02.xml"));
    ASSERT_EQ(zahlungen.size(), 2u);
    EXPECT_EQ(zahlungen[0].creditorId, QStringLiteral("DE00ZZZ00099999999"));
    EXPECT_EQ(zahlungen[0].mandatDatum, QDate(2010, 11, 20));
    const QStringList mandate = SEPAXML::Sequenzen(zahlungen, [](int, int) { return std::optional<int>(0); });
    EXPECT_EQ(mandate, (QStringList{QStringLiteral("1;100100;0"), QStringLiteral("1;100200;0")}));
    for (const Version v : kBeideVersionen) {
        SEPAXML::Kopf k = kopf(false, v);
        SCOPED_TRACE(SEPAXML::nachricht(false, v).toStdString());
        k.datum = QDate(2010, 12, 3);
        const SEPAXML::Dokument d = SEPAXML::erstellen(zahlungen, k, bankNr());
        EXPECT_EQ(faults(d.xml, k), QStringList());
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:SeqTp")), QStringList{QStringLiteral("FRST")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:LclInstrm/p:Cd")), QStringList{QStringLiteral("CORE")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:MndtId")), (QStringList{QStringLiteral("Mandate-Id"), QStringLiteral("Other-Mandate-Id")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:DtOfSgntr")), (QStringList{QStringLiteral("2010-11-20"), QStringLiteral("2010-11-20")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:DrctDbtTxInf/p:DrctDbtTx/p:CdtrSchmeId//p:Othr/p:Id")),
                  (QStringList{QStringLiteral("DE00ZZZ00099999999"), QStringLiteral("DE00ZZZ00099999999")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:ReqdColltnDt")), QStringList{QStringLiteral("2010-12-03")});
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{QStringLiteral("6655.86")});
        EXPECT_EQ(werte(d, k, v == Version::Iso2019 ? QStringLiteral("//p:DbtrAgt//p:BICFI") : QStringLiteral("//p:DbtrAgt//p:BIC")),
                  (QStringList{QStringLiteral("SPUEDE2UXXX"), QStringLiteral("SPUEDE2UXXX")}));
        k.b2b = true;
        const SEPAXML::Dokument b2b = SEPAXML::erstellen(zahlungen, k, bankNr());
        EXPECT_EQ(werte(b2b, k, QStringLiteral("//p:LclInstrm/p:Cd")), QStringList{QStringLiteral("B2B")});
        EXPECT_EQ(faults(b2b.xml, k), QStringList());
    }
}

// Within the European Economic Area the IBAN is enough: the 2019 file names no
// bank of the payee and "NOTPROVIDED" where the message demands a bank, never a
// made-up BIC; the German version of 2009 and an account outside the area still
// need the BIC. The 2019 sample's umlauts and "&" follow the character rule.
TEST(SEPAXML, IbanOnlyPaymentsNameNoBank)
{
    auto ueberweisungen = ausBeispiel(QStringLiteral("sepaxml_pain001.v9.de-weg-payments.xml"));
    ASSERT_EQ(ueberweisungen.size(), 3u);
    EXPECT_EQ(ueberweisungen[1].empf, QString::fromUtf8("Dachdecker Schulz & Söhne"));
    EXPECT_EQ(ueberweisungen[2].empfIban.left(2), QStringLiteral("AT"));
    ueberweisungen[1].empfBic.clear();
    ueberweisungen[2].empfBic.clear();
    SEPAXML::Kopf k = kopf(true);
    k.datum = QDate(2025, 12, 3);
    SEPAXML::Dokument d = SEPAXML::erstellen(ueberweisungen, k, bankNr());
    EXPECT_EQ(faults(d.xml, k), QStringList());
    EXPECT_EQ(werte(d, k, QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{QStringLiteral("2022.30")});
    EXPECT_EQ(werte(d, k, QStringLiteral("//p:ReqdExctnDt/p:Dt")), QStringList{QStringLiteral("2025-12-03")});
    EXPECT_EQ(werte(d, k, QStringLiteral("//p:Cdtr/p:Nm")),
              (QStringList{QStringLiteral("Stadtwerke Musterstadt"), QStringLiteral("Dachdecker Schulz  Soehne"),
                           QStringLiteral("Hausmeisterservice Bergmann")}));
    EXPECT_EQ(werte(d, k, QStringLiteral("//p:CdtTrfTxInf/p:CdtrAgt//p:BICFI")), QStringList{QStringLiteral("INGDDEFFXXX")});
    EXPECT_EQ(werte(d, k, QStringLiteral("//p:CdtTrfTxInf[p:CdtrAgt]/p:Cdtr/p:Nm")), QStringList{QStringLiteral("Stadtwerke Musterstadt")});
    EXPECT_FALSE(d.xml.contains("NOTPROVIDED"));
    // Without the own BIC the payer's bank, which the message demands, is "NOTPROVIDED".
    for (auto& z : ueberweisungen)
        z.ageberBic.clear();
    d = SEPAXML::erstellen(ueberweisungen, k, bankNr());
    EXPECT_EQ(faults(d.xml, k), QStringList());
    EXPECT_EQ(werte(d, k, QStringLiteral("//p:PmtInf/p:DbtrAgt/p:FinInstnId/p:Othr/p:Id")), QStringList{QStringLiteral("NOTPROVIDED")});

    auto lastschriften = ausBeispiel(QStringLiteral("sepaxml_pain008.v8.de-rent-frst-rcur.xml"));
    ASSERT_EQ(lastschriften.size(), 3u);
    lastschriften[0].empfBic.clear();
    SEPAXML::Sequenzen(lastschriften, [](int, int) { return std::optional<int>(1); });
    SEPAXML::Kopf lk = kopf(false);
    lk.erstellt = QDateTime(QDate(2025, 11, 26), QTime(9, 0));
    d = SEPAXML::erstellen(lastschriften, lk, bankNr());
    EXPECT_EQ(faults(d.xml, lk), QStringList());
    EXPECT_EQ(werte(d, lk, QStringLiteral("//p:DrctDbtTxInf/p:DbtrAgt/p:FinInstnId/p:Othr/p:Id")),
              QStringList{QStringLiteral("NOTPROVIDED")});
    EXPECT_EQ(werte(d, lk, QStringLiteral("//p:DrctDbtTxInf/p:DbtrAgt//p:BICFI")).size(), 2);
    EXPECT_EQ(werte(d, lk, QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{QStringLiteral("1693.95")});

    // The BIC is still needed by the German version of 2009, and outside the area.
    struct Fall {
        Version version;
        const char* iban;
        bool bicNoetig;
    };
    for (const Fall& f : {Fall{Version::Iso2019, "DE21300209000106531065", false}, Fall{Version::Iso2019, "AT611904300234573201", false},
                          Fall{Version::Iso2019, "CH9300762011623852957", true}, Fall{Version::Iso2019, "GB29NWBK60161331926819", true},
                          Fall{Version::Dk2009, "DE21300209000106531065", true}}) {
        SCOPED_TRACE(f.iban);
        EXPECT_EQ(SEPAXML::bicFehlt(f.version, QString(), QString::fromLatin1(f.iban)), f.bicNoetig);
        EXPECT_FALSE(SEPAXML::bicFehlt(f.version, QStringLiteral("INGDDEFFXXX"), QString::fromLatin1(f.iban)));
        std::vector<SEPAXML::Zahlung> eine{ueberweisungen[1]};
        eine[0].ageberBic = QStringLiteral("BYLADEM1001");
        eine[0].empfIban = QString::fromLatin1(f.iban);
        SEPAXML::Kopf fk = kopf(true, f.version);
        if (f.bicNoetig) {
            try {
                SEPAXML::erstellen(eine, fk, bankNr());
                ADD_FAILURE() << "written without the payee's BIC";
            } catch (const SEPAXML::Fehler& e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("der BIC des Empfängers fehlt"))) << e.text().toStdString();
            }
        } else {
            EXPECT_EQ(faults(SEPAXML::erstellen(eine, fk, bankNr()).xml, fk), QStringList());
        }
    }
}

TEST(SEPAXML, SequenceTypesPerDebtorAndFile)
{
    // house 1, accounts: 100100 state 0, 100200 state 3, 200100 state 2, 100300 without mandate row
    const QHash<int, int> zustand{{100100, 0}, {100200, 3}, {200100, 2}};
    const SEPAXML::MandatStatus status = [&](int, int knr) -> std::optional<int> {
        if (!zustand.contains(knr))
            return std::nullopt;
        return zustand.value(knr);
    };
    std::vector<SEPAXML::Zahlung> z;
    for (int knr : {100100, 100200, 200100, 100100, 100200, 200100, 100300}) {
        SEPAXML::Zahlung x;
        x.onr = 1;
        x.knr = knr;
        x.ageberBic = QStringLiteral("BANKDEFFXXX");
        x.ageberIban = QStringLiteral("DE87200500001234567890");
        z.push_back(x);
    }
    const QStringList mandate = SEPAXML::Sequenzen(z, status);
    QStringList folge;
    for (const auto& x : z)
        folge << QString::number(x.knr) + u' ' + SEPAXML::sequenzTyp(x.sepaManArt);
    // Sorted by code, then the own account, then the account (as text): FRST, RCUR, FNAL, OOFF.
    EXPECT_EQ(folge, (QStringList{QStringLiteral("100100 FRST"), QStringLiteral("100300 FRST"), QStringLiteral("100100 RCUR"),
                                  QStringLiteral("200100 RCUR"), QStringLiteral("200100 FNAL"), QStringLiteral("100200 OOFF"),
                                  QStringLiteral("100200 OOFF")}));
    EXPECT_EQ(z.front().sort, QStringLiteral("0;BANKDEFFXXX;DE87200500001234567890;100100"));
    EXPECT_EQ(mandate, (QStringList{QStringLiteral("1;100100;0"), QStringLiteral("1;100300;0"), QStringLiteral("1;200100;2"),
                                    QStringLiteral("1;100200;3"), QStringLiteral("1;100200;3")}));
    EXPECT_EQ(SEPAXML::sequenzTyp(7), QStringLiteral("RCUR"));
}

TEST(SEPAXML, CharacterRule)
{
    struct Fall {
        const char* ein;
        int laenge;
        bool ohne;
        const char* aus;
    };
    for (const Fall& f : {Fall{"Müller & Söhne", 70, false, "Mueller  Soehne"},
                          Fall{"  Maier: \"Bau\" @ Hof  ", 70, false, "Maier Bau  Hof"},
                          Fall{"DE89 3704 0044 0532 0130 00", 34, true, "DE89370400440532013000"},
                          Fall{"DE89 3704 0044 0532 0130 0012 3456 7890 1234", 34, true, "DE89370400440532013000123456789012"},
                          Fall{"Straße (Hof) +1, Nr. 2/3 - Zahl? 'ja'", 70, false, "Strasse (Hof) +1, Nr. 2/3 - Zahl? 'ja'"},
                          Fall{"ÀÁÈÉÌÍÒÓÙÚàáèéìíòóùú ÄÖÜäöüß", 70, false, "AAEEIIOOUUaaeeiioouu AEOEUEaeoeuess"},
                          Fall{"Miete €100 ½", 70, false, "Miete 100"},
                          // other letters with a diacritic: their base letter, ligatures spelt out
                          Fall{"Zoë Çelik", 70, false, "Zoe Celik"},
                          Fall{"Åse Øberg, Muñoz, Æbelø, Œuvre, cœur, Dvořák, Łódź", 70, false,
                               "Ase Oberg, Munoz, AEbelo, OEuvre, coeur, Dvorak, Lodz"},
                          Fall{"Ωmega 東京", 70, false, "mega"},
                          Fall{"abcdef", 3, false, "abc"},
                          Fall{"Hof 7", 11, true, "Hof7"},
                          Fall{"Hof 7 (Nord)", 70, false, "Hof 7 (Nord)"},
                          Fall{"   ", 5, false, ""}}) {
        EXPECT_EQ(SEPAXML::SEPAZeichenErsetzen(QString::fromUtf8(f.ein), f.laenge, f.ohne), QString::fromUtf8(f.aus)) << f.ein;
    }
}

TEST(SEPAXML, BlocksRefusalsAndRemittance)
{
    auto zahlung = [](const char* bic, const char* iban, double betrag, const char* zweck) {
        SEPAXML::Zahlung z;
        z.betrag = betrag;
        z.ageber = QStringLiteral("WEG Lindenhof");
        z.ageberBic = QString::fromLatin1(bic);
        z.ageberIban = QString::fromLatin1(iban);
        z.empf = QStringLiteral("Müller & Söhne");
        z.empfBic = QStringLiteral("SPUEDE2UXXX");
        z.empfIban = QStringLiteral("de21 5005 0000 9876 5432 10");
        z.vzweck = QString::fromUtf8(zweck);
        return z;
    };
    // The same own account twice, not next to each other: two blocks with the same
    // bank number and consecutive group numbers; a date in the past stays. The
    // block without a bank number: the 2019 references leave the empty part out,
    // since the banks refuse "//" in them.
    std::vector<SEPAXML::Zahlung> z{zahlung("BANKDEFFXXX", "DE87200500001234567890", 10, "Miete"),
                                    zahlung("COBADEFFXXX", "DE89370400440532013000", 20, ""),
                                    zahlung("BANKDEFFXXX", "DE87200500001234567890", 30.01, "Nebenkosten")};
    for (const Version v : kBeideVersionen) {
        SEPAXML::Kopf k = kopf(true, v);
        k.datum = QDate(1999, 1, 4);
        const SEPAXML::Dokument d = SEPAXML::erstellen(z, k, bankNr());
        EXPECT_EQ(faults(d.xml, k), QStringList());
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:PmtInfId")),
                  (QStringList{QStringLiteral("13-05-14-1023/57/4-1"), QStringLiteral("13-05-14-1023/57/-2"),
                               QStringLiteral("13-05-14-1023/57/4-3")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:EndToEndId")),
                  (QStringList{QStringLiteral("13-05-14-1023/57/4/0"),
                               v == Version::Iso2019 ? QStringLiteral("13-05-14-1023/57/1") : QStringLiteral("13-05-14-1023/57//1"),
                               QStringLiteral("13-05-14-1023/57/4/2")}));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringList{QStringLiteral("60.01")});
        EXPECT_EQ(werte(d, k, v == Version::Iso2019 ? QStringLiteral("//p:ReqdExctnDt/p:Dt") : QStringLiteral("//p:ReqdExctnDt")).value(0),
                  QStringLiteral("1999-01-04"));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:Cdtr/p:Nm")).value(0), QStringLiteral("Mueller  Soehne"));
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:CdtrAcct//p:IBAN")).value(0), QStringLiteral("DE21500500009876543210"));
        // An empty remittance text leaves the element out.
        EXPECT_EQ(werte(d, k, QStringLiteral("//p:Ustrd")), (QStringList{QStringLiteral("Miete"), QStringLiteral("Nebenkosten")}));
    }
    const SEPAXML::Kopf k = kopf(true);

    struct Fall {
        SEPAXML::Zahlung z;
        const char* grund;
    };
    std::vector<Fall> faelle;
    faelle.push_back({zahlung("BANKDEFFXXX", "DE87200500001234567890", 0, "x"), "der Betrag ist nicht größer als 0"});
    faelle.push_back({zahlung("BANKDEFFXXX", "DE87200500001234567890", -5, "x"), "der Betrag ist nicht größer als 0"});
    // the scheme's largest amount is 999.999.999,99
    faelle.push_back({zahlung("BANKDEFFXXX", "DE87200500001234567890", 1e9, "x"),
                      "der Betrag übersteigt den Höchstbetrag von 999.999.999,99"});
    faelle.push_back({zahlung("BANKDEFFXXX", "", 5, "x"), "die IBAN des Auftraggebers fehlt"});
    faelle.push_back({zahlung("BANKDEFFXXX", "DE87200500001234567890", 5, "x"), "der Name des Empfängers fehlt"});
    faelle.back().z.empf = QStringLiteral("&&@");
    // outside the European Economic Area the IBAN alone is not enough
    faelle.push_back({zahlung("BANKDEFFXXX", "DE87200500001234567890", 5, "x"), "der BIC des Empfängers fehlt"});
    faelle.back().z.empfBic = QStringLiteral(" : ");
    faelle.back().z.empfIban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    for (const Fall& f : faelle) {
        try {
            SEPAXML::erstellen({z[0], f.z}, k, bankNr());
            ADD_FAILURE() << "not refused: " << f.grund;
        } catch (const SEPAXML::Fehler& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.grund))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(u'"' + f.z.empf + u'"')) << e.text().toStdString();
        }
    }
    EXPECT_EQ(SEPAXML::erstellen({zahlung("BANKDEFFXXX", "DE87200500001234567890", 999999999.99, "x")}, k, bankNr()).cent,
              99999999999);
    SEPAXML::Zahlung lastschrift = z[0];
    lastschrift.creditorId = QStringLiteral("DE00ZZZ00099999999");
    lastschrift.mandatDatum = QDate(2010, 11, 20);
    EXPECT_THROW(SEPAXML::erstellen({lastschrift}, kopf(false), bankNr()), SEPAXML::Fehler);
}

class SEPAXMLDateiTest : public ReceivablesTest {
protected:
    QTemporaryDir ziel;
    // Made in SetUp: the database exists only from there on.
    std::optional<Dataset> stagingHalter;
    Dataset* staging = nullptr;
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        staging = &stagingHalter.emplace(db(), QStringLiteral("mdSepaUebLas"));
    }
    void TearDown() override
    {
        staging = nullptr;
        stagingHalter.reset();
        ReceivablesTest::TearDown();
    }
    SEPAXML::Optionen optionen()
    {
        SEPAXML::Optionen o;
        o.jetzt = QDateTime(QDate(2013, 5, 14), QTime(10, 23, 45, 123));
        o.initiator = QStringLiteral("Verwalter");
        o.b2b = false;
        return o;
    }
    QStringList dateien() const { return QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(SEPAXMLDateiTest, DirectDebitsFromTheStagingTableWithTheDebtorsMandates)
{
    zahlerBank(4, QStringLiteral("WEG Lindenhof"), QStringLiteral("Bank"), QStringLiteral("20050000"), QStringLiteral("1234567890"),
               QStringLiteral("BANKDEFFXXX"), QStringLiteral("DE87200500001234567890"));
    bewohner(1, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Erst")}, {QStringLiteral("SEPA_MAN_ART"), 0}});
    bewohner(1, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Einmal")}, {QStringLiteral("SEPA_MAN_ART"), 3}});
    bewohner(1, 100300, {{QStringLiteral("BNAME"), QStringLiteral("Leer")}, {QStringLiteral("SEPA_MAN_ART"), QVariant()}});
    eigentuemer(1, 200100, 7, {{QStringLiteral("ENAME"), QStringLiteral("Letzt")}, {QStringLiteral("SEPA_MAN_ART"), 2}});
    auto zahlungen = ausBeispiel(QStringLiteral("sepaking_pain.008.002.02.xml"));
    SEPAXML::stagingOeffnen(*staging);
    for (int knr : {100100, 100200, 100300, 200100, 100100, 60000}) {
        SEPAXML::Zahlung z = zahlungen[0];
        z.knr = knr;
        SEPAXML::anhaengen(*staging, z);
    }
    QStringList mandate{QStringLiteral("vorher")};
    // A firm that never chose writes the version of 2019.
    ASSERT_TRUE(value(QStringLiteral("select SEPA_VERSION from STATUS where NR = 1")).isNull());
    EXPECT_EQ(SEPAXML::version(db()), SEPAXML::Version::Iso2019);
    ASSERT_TRUE(SEPAXML::WriteSEPAXML(*staging, db(), ziel.path() + u'/', false, mandate, 12, QDate(2010, 12, 3), optionen()));
    EXPECT_EQ(mandate, (QStringList{QStringLiteral("vorher"), QStringLiteral("1;100100;0"), QStringLiteral("1;100300;0"),
                                    QStringLiteral("1;200100;2"), QStringLiteral("1;100200;3")}));
    // Codes and sort keys stay in the staging rows, in the order of the file.
    ASSERT_EQ(staging->recordCount(), 6);
    QStringList codes;
    for (int r = 0; r < staging->recordCount(); ++r)
        codes << staging->value(r, QStringLiteral("KNR")).toString() + u'=' + staging->value(r, QStringLiteral("SEPA_MAN_ART")).toString();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("100100=0"), QStringLiteral("100300=0"), QStringLiteral("100100=1"),
                                  QStringLiteral("60000=1"), QStringLiteral("200100=2"), QStringLiteral("100200=3")}));
    ASSERT_EQ(dateien(), QStringList{QStringLiteral("SEPA_LASTSCHRIFT_") + SEPAXML::erstellZeit(optionen().jetzt).remove(u':')
                                     + QStringLiteral(".XML")});
    QFile f(ziel.path() + u'/' + dateien().front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(schemaFehler(xml, QStringLiteral("pain.008.001.08.xsd")), QStringList());
    // The bank number of the group comes from BANKEN by BIC and IBAN.
    EXPECT_EQ(xpath(xml, SEPAXML::kNamespaceLastschrift, QStringLiteral("//p:PmtInfId")),
              (QStringList{QStringLiteral("13-05-14-1023/12/4-1"), QStringLiteral("13-05-14-1023/12/4-2"),
                           QStringLiteral("13-05-14-1023/12/4-3"), QStringLiteral("13-05-14-1023/12/4-4")}));
    EXPECT_EQ(SEPAXML::BankNrAusBICIBAN(db(), QStringLiteral("BANKDEFFXXX"), QStringLiteral("DE00")), QString());

    // The firm's choice of the German version of 2009 gives its file, valid against its schema.
    db().execute(QStringLiteral("update STATUS set SEPA_VERSION = 2009 where NR = 1"));
    EXPECT_EQ(SEPAXML::version(db()), SEPAXML::Version::Dk2009);
    SEPAXML::Optionen spaeter = optionen();
    spaeter.jetzt = spaeter.jetzt.addSecs(60);
    ASSERT_TRUE(SEPAXML::WriteSEPAXML(*staging, db(), ziel.path() + u'/', false, mandate, 13, QDate(2010, 12, 3), spaeter));
    QFile alt(ziel.path() + u'/' + SEPAXML::dateiName(false, spaeter.jetzt));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    const QByteArray altXml = alt.readAll();
    EXPECT_EQ(schemaFehler(altXml, QStringLiteral("pain.008.002.02.xsd")), QStringList());
    EXPECT_EQ(xpath(altXml, SEPAXML::namensraum(false, SEPAXML::Version::Dk2009), QStringLiteral("//p:DrctDbtTxInf")).size(), 6);
}

TEST_F(SEPAXMLDateiTest, EmptyListUnwritableFolderAndFailedRowsLeaveNoFile)
{
    QStringList mandate;
    SEPAXML::stagingOeffnen(*staging);
    EXPECT_FALSE(SEPAXML::WriteSEPAXML(*staging, db(), ziel.path(), true, mandate, 1, QDate(2010, 1, 4), optionen()));
    EXPECT_TRUE(messages.contains(SEPAXML::kMsgListeLeer));

    auto zahlungen = ausBeispiel(QStringLiteral("sepaking_pain.001.002.03.xml"));
    for (const auto& z : zahlungen)
        SEPAXML::anhaengen(*staging, z);
    const QString fehlt = ziel.path() + QStringLiteral("/gibt/es/nicht/");
    EXPECT_FALSE(SEPAXML::WriteSEPAXML(*staging, db(), fehlt, true, mandate, 1, QDate(2010, 1, 4), optionen()));
    EXPECT_TRUE(messages.contains(SEPAXML::nichtGespeichertText(fehlt)));

    SEPAXML::Zahlung ohneName = zahlungen[0];
    ohneName.empf = QStringLiteral("::");
    SEPAXML::anhaengen(*staging, ohneName);
    EXPECT_FALSE(SEPAXML::WriteSEPAXML(*staging, db(), ziel.path(), true, mandate, 1, QDate(2010, 1, 4), optionen()));
    EXPECT_TRUE(messages.contains(SEPAXML::kMsgFehler + QStringLiteral("Die Überweisung an \"::\"")));
    EXPECT_TRUE(dateien().isEmpty());

    // A file that its schema refuses is not written; the message names the fault.
    staging->last();
    staging->edit();
    staging->setValue(QStringLiteral("EMPF"), QStringLiteral("Bindestrich"));
    staging->setValue(QStringLiteral("EMPFIBAN"), QStringLiteral("DE21-5005-0000-9876-5432-10"));
    staging->post();
    EXPECT_FALSE(SEPAXML::WriteSEPAXML(*staging, db(), ziel.path(), true, mandate, 1, QDate(2010, 1, 4), optionen()));
    EXPECT_TRUE(messages.contains(SEPAXML::kMsgFehler + QStringLiteral("Die Datei entspricht nicht dem Schema pain.001.001.09 (Zeile ")));
    EXPECT_TRUE(messages.contains(QStringLiteral("): Element „IBAN“: der Wert „DE21-5005-0000-9876-5432-10“ hat nicht die "
                                                 "vorgeschriebene Form.")))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dateien().isEmpty());

    // Waiting for the caller: nothing under the file's name until it is committed.
    staging->last();
    staging->remove();
    FileWrite::PendingFile ausstehend;
    SEPAXML::Optionen o = optionen();
    o.ausstehend = &ausstehend;
    ASSERT_TRUE(SEPAXML::WriteSEPAXML(*staging, db(), ziel.path(), true, mandate, 1, QDate(2010, 1, 4), o));
    const QString name = SEPAXML::dateiName(true, o.jetzt);
    EXPECT_FALSE(dateien().contains(name));
    ASSERT_TRUE(ausstehend.commit());
    EXPECT_EQ(dateien(), QStringList{name});
}

}

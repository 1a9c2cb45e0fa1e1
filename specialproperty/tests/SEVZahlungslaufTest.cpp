// Paying and collecting special-property items: counterparties, the DTAUS and
// SEPA file runs, the form run and the statuses and collectors they leave.
#include "core/testing/PdfWoerter.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "receivables/tests/XmlSchema.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVZahlungsdruck.h"
#include "specialproperty/SEVZahlungslauf.h"
#include "core/report/ReportStore.h"
#include "specialproperty/tests/SEVFixture.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

namespace domv::test {

namespace {

// Bytes of a record by the positions of the DTAUS format (from 1).
QByteArray pos(const QByteArray& satz, int von, int bis) { return satz.mid(von - 1, bis - von + 1); }
qint64 zahl(const QByteArray& satz, int von, int bis) { return pos(satz, von, bis).toLongLong(); }

QByteArray layout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "no shipped layout " << typ.toStdString();
    return {};
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

}

class SEVZahlungslaufTest : public SEVTest {
protected:
    static constexpr int kHaus = 1;
    QTemporaryDir ordner;
    QString altUserDaten;
    bool altSEPA = false;
    std::unique_ptr<SEVDaten> daten;
    int vertrag1 = 0, vertrag2 = 0;

    void SetUp() override
    {
        SEVTest::SetUp();
        altUserDaten = UserDatenPfad;
        UserDatenPfad = ordner.path() + QStringLiteral("/benutzer/");
        altSEPA = SEPAFormat;
        SEPAFormat = false;
        sevHaus(kHaus, QStringLiteral("Mietshaus Nord"), 2);
        db().execute(QStringLiteral("update OBJEKTE set SEPA_CI='DE98ZZZ09999999999' where ONR=1"));
        // The contracts' own accounts 7 and 9 and the owners' association's account 8.
        bank(7, kHaus, 1100, 0, QStringLiteral("SEV-Konto"));
        bank(8, kHaus, 1200, 0, QStringLiteral("WEG-Konto"));
        bank(9, kHaus, 1300, 0, QStringLiteral("SEV-Konto 2"));
        const QList<QVariantList> banken = {
            {7, QStringLiteral("Sparkasse Nord"), QStringLiteral("Hausverwaltung Bär"), QStringLiteral("700100"),
             QStringLiteral("370 501 98"), QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX")},
            {8, QStringLiteral("Volksbank"), QStringLiteral("WEG Lindenhof"), QStringLiteral("800200"),
             QStringLiteral("10020030"), QStringLiteral("DE02120300000000202051"), QStringLiteral("BYLADEM1001")},
            {9, QStringLiteral("Postbank"), QStringLiteral("Hausverwaltung Bär"), QStringLiteral("900300"),
             QStringLiteral("20010020"), QStringLiteral("DE02100100100006820101"), QStringLiteral("PBNKDEFFXXX")}};
        for (const QVariantList& b : banken)
            db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG=:BEZ, INHABER=:INH, KONTO=:KTO, BLZ=:BLZ, IBAN=:IBAN, BIC=:BIC, "
                                        "STR='Hauptstraße 1', PLZORT='50667 Köln' where NR=:NR"),
                         {{QStringLiteral("NR"), b[0]}, {QStringLiteral("BEZ"), b[1]}, {QStringLiteral("INH"), b[2]},
                          {QStringLiteral("KTO"), b[3]}, {QStringLiteral("BLZ"), b[4]}, {QStringLiteral("IBAN"), b[5]},
                          {QStringLiteral("BIC"), b[6]}});
        db().execute(QStringLiteral("update VERWALTER set VERWNAME='Bär', VERWFIRMA='Verwaltung', KONTOINH=null, KONTO='111222', "
                                    "BLZ='30020010', BANK='Deutsche Bank', IBAN='DE12500105170648489890', BIC='DEUTDEFFXXX' where NR=1"));
        einheit(kHaus, 1, QStringLiteral("Whg 1"));
        einheit(kHaus, 2, QStringLiteral("Whg 2"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        person(8, QStringLiteral("Schmidt"), QStringLiteral("Eva"));
        db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='50010517', EBANK='ING', EIBAN='DE44500105175407324931', "
                                    "EBIC='INGDDEFFXXX', SEPA_MAN_NR='M-7', SEPA_MAN_DAT='2020-01-15', SEPA_MAN_ART=0 where EIGNR=7"));
        db().execute(QStringLiteral("update EIGADR set EKONTOINH='Eva Schmidt-Lang', EKONTO='4812', EBLZ='50010517', EBANK='ING', "
                                    "EIBAN='DE75512108001245126199', EBIC='INGDDEFFXXX', SEPA_MAN_NR='M-8', SEPA_MAN_DAT='2021-02-01', "
                                    "SEPA_MAN_ART=2 where EIGNR=8"));
        vertrag1 = vertrag(kHaus, 1, 7);
        vertrag2 = vertrag(kHaus, 2, 8);
        for (int enr : {1, 2})
            db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=:E, ELASTJA='J' where ONR=1 and KNR=:K"),
                         {{QStringLiteral("E"), enr == 1 ? 7 : 8}, {QStringLiteral("K"), SEVRegeln::eigentuemerKonto(enr)}});
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTO, BLZ, BANK, IBAN, BIC) values "
                                    "(70001, 70001, 'Bäckerei Süd; Öl', '555666', '60050101', 'BW-Bank', 'DE27600501010002508776', 'SOLADEST600')"));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTOINH, KONTO, BLZ, BANK) values "
                                    "(80001, 0, 'Garant AG', 'Garant Versicherung', '777888', '70020270', 'HVB')"));
        db().execute(QStringLiteral("update SEVERTRAG set VERWNR=1, HGBANKNR=8, GARANTIEGEBER_NR=80001"));
        db().commitRetaining();
        daten = std::make_unique<SEVDaten>(db());
    }
    void TearDown() override
    {
        daten.reset();
        SEPAFormat = altSEPA;
        UserDatenPfad = altUserDaten;
        SEVTest::TearDown();
    }

    // An item of the list; returns its BNR.
    int item(int sevknr, int knr, double betrag, int bankNr, const QString& text, int status = 0, const QVariant& liefknr = {})
    {
        const int bnr = posten(kHaus, sevknr, knr, betrag, {}, status);
        db().execute(QStringLiteral("update SEVMIETEN set SEVBANKNR=:B, TEXT=:T, LIEFKNR=:L where BNR=:BNR"),
                     {{QStringLiteral("B"), bankNr}, {QStringLiteral("T"), text}, {QStringLiteral("L"), liefknr},
                      {QStringLiteral("BNR"), bnr}});
        return bnr;
    }
    Dataset& liste()
    {
        Dataset& ds = daten->SEVLastIBDataSet;
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from SEVMIETEN where STATUS < 10 order by BNR"));
        db().commitRetaining();
        ds.open();
        return ds;
    }
    QVariant spalte(int bnr, const QString& spalte)
    {
        return value(QStringLiteral("select %1 from SEVMIETEN where BNR=:B").arg(spalte), {{QStringLiteral("B"), bnr}});
    }
    SEVZahlungslauf::Optionen optionen() const
    {
        SEVZahlungslauf::Optionen o;
        o.ordner = ordner.path() + QStringLiteral("/bank");
        o.heute = QDate(2024, 3, 31);
        o.jetzt = QDateTime(QDate(2024, 3, 31), QTime(10, 15));
        return o;
    }
    QStringList dateien() const { return QDir(ordner.path() + QStringLiteral("/bank")).entryList(QDir::Files); }
};

TEST_F(SEVZahlungslaufTest, CounterpartiesByKind)
{
    const int lief = 70001;
    struct Fall {
        int knr;
        int art, partner;
        const char* inhaber;
        const char* konto;
    } faelle[] = {
        {50, 1, 1, "Bär Verwaltung", "111222"},       // administrator: name and firm without a holder
        {51, 2, 8, "WEG Lindenhof", "800200"},        // owners' association's bank
        {53, 3, 7, "Müller Hans", "4711"},            // owner
        {64, 3, 7, "Müller Hans", "4711"},
        {54, 4, lief, "Bäckerei Süd; Öl", "555666"},  // the item's supplier
        {63, 5, 80001, "Garant Versicherung", "777888"}, // the contract's guarantor, by its holder
        {52, 0, 0, "", ""},
        {60, 0, 0, "", ""},
    };
    for (const Fall& f : faelle) {
        const SEVZahlungslauf::Gegenpartei g = SEVZahlungslauf::GetBankverbindungen(db(), kHaus, vertrag1, f.knr, lief);
        EXPECT_EQ(g.art, f.art) << f.knr;
        EXPECT_EQ(g.partnerNr, f.partner) << f.knr;
        EXPECT_EQ(g.inhaber, QString::fromUtf8(f.inhaber)) << f.knr;
        EXPECT_EQ(g.konto, QString::fromUtf8(f.konto)) << f.knr;
        EXPECT_EQ(g.creditorId, QStringLiteral("DE98ZZZ09999999999")) << f.knr;
    }
    const auto eig = SEVZahlungslauf::GetBankverbindungen(db(), kHaus, vertrag1, 64, {});
    EXPECT_EQ(eig.mandatNr, QStringLiteral("M-7"));
    EXPECT_EQ(eig.mandatDatum, QDate(2020, 1, 15));
    EXPECT_EQ(eig.eigKnr, SEVRegeln::eigentuemerKonto(1));
    // Without a supplier the supplier item has no account.
    EXPECT_TRUE(SEVZahlungslauf::GetBankverbindungen(db(), kHaus, vertrag1, 54, {}).konto.isEmpty());

    // The status rule and the purpose lines.
    EXPECT_EQ(SEVZahlungslauf::statusNachLauf(53, 4), 5);
    EXPECT_EQ(SEVZahlungslauf::statusNachLauf(53, 0), 5);
    EXPECT_EQ(SEVZahlungslauf::statusNachLauf(54, 1), 3);
    EXPECT_EQ(SEVZahlungslauf::statusNachLauf(54, 0), 2);
    EXPECT_EQ(SEVZahlungslauf::statusNachLauf(60, QVariant()), 2);
    EXPECT_EQ(SEVZahlungslauf::lastschriftTextschluessel(0), QStringLiteral("04000"));
    EXPECT_EQ(SEVZahlungslauf::lastschriftTextschluessel(1), QStringLiteral("05000"));
    EXPECT_EQ(SEVZahlungslauf::dateiName(QStringLiteral("LASTSCHR_"), QDate(2024, 3, 31)), QStringLiteral("DTAUS1_LASTSCHR_2024_03_31"));
}

TEST_F(SEVZahlungslaufTest, DTAUSDirectDebitsOfTwoBankAccounts)
{
    const QString zweck60 = QStringLiteral("123456789012345678901234567890123456789012345678901234XXXXXX");
    ASSERT_EQ(zweck60.size(), 60);
    const int a = item(vertrag1, 64, 100.0, 7, QStringLiteral("Erstattung"));
    const int b = item(vertrag1, 63, 50.0, 7, QStringLiteral("Garantie"), 1);
    const int c = item(vertrag1, 54, -20.0, 7, zweck60, 0, 70001);
    const int d = item(vertrag2, 64, 12.34, 9, QStringLiteral("Zweck mit genau 27 Zeichen!"));
    ASSERT_EQ(QStringLiteral("Zweck mit genau 27 Zeichen!").size(), 27);

    std::vector<Ueberweisungsformulare::Begleitzettel> zettel;
    int listen = 0;
    SEVZahlungslauf::Aufrufe aufrufe;
    aufrufe.begleitzettel = [&](const Ueberweisungsformulare::Begleitzettel& z) { zettel.push_back(z); };
    aufrufe.liste = [&](bool ueberweisung) {
        EXPECT_FALSE(ueberweisung);
        ++listen;
    };
    messages.answers = {mrYes}; // the accompanying sheet
    const auto e = SEVZahlungslauf::DTADateiErstellen(db(), liste(), false, QStringLiteral("LASTSCHR_"), QDate(2024, 3, 31),
                                                      optionen(), aufrufe);
    ASSERT_TRUE(e.erstellt) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("DTAUS1_LASTSCHR_2024_03_31")});
    EXPECT_EQ(e.datei, optionen().ordner + QStringLiteral("/DTAUS1_LASTSCHR_2024_03_31"));
    EXPECT_TRUE(messages.contains(QStringLiteral("DTAUS1_LASTSCHR_2024_03_31 wurde erstellt.")));
    EXPECT_EQ(listen, 1);
    EXPECT_EQ(e.hausONR, kHaus);

    QFile f(e.datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 128 + 3 * 256 + 128 + 128 + 256 + 128);
    const QByteArray a7 = bytes.mid(0, 128);
    QList<QByteArray> c7;
    for (int i = 0; i < 3; ++i)
        c7 << bytes.mid(128 + i * 256, 256);
    const QByteArray e7 = bytes.mid(128 + 768, 128);
    const QByteArray a9 = bytes.mid(1024, 128);
    const QByteArray c9 = bytes.mid(1152, 256);
    const QByteArray e9 = bytes.mid(1408, 128);
    for (const QByteArray& s : {a7, a9}) {
        EXPECT_EQ(pos(s, 1, 7), QByteArray("0128ALK"));
        EXPECT_EQ(pos(s, 24, 50), QByteArray("HAUSVERWALTUNG BAER        "));
        EXPECT_EQ(pos(s, 51, 56), QByteArray("310324"));
        EXPECT_EQ(pos(s, 128, 128), QByteArray("1"));
    }
    EXPECT_EQ(pos(a7, 8, 15), QByteArray("37050198"));
    EXPECT_EQ(pos(a7, 61, 70), QByteArray("0000700100"));
    EXPECT_EQ(pos(a9, 8, 15), QByteArray("20010020"));
    for (const QByteArray& s : {c7[0], c7[1], c7[2], c9}) {
        EXPECT_EQ(pos(s, 1, 5), QByteArray("0216C"));
        EXPECT_EQ(pos(s, 45, 49), QByteArray("05000"));
        EXPECT_EQ(pos(s, 183, 183), QByteArray("1"));
        EXPECT_EQ(pos(s, 186, 189), QByteArray("0102"));
    }
    // Owner, guarantor, supplier: bank code, account, amount, names, purposes.
    EXPECT_EQ(pos(c7[0], 14, 21), QByteArray("50010517"));
    EXPECT_EQ(pos(c7[0], 22, 31), QByteArray("0000004711"));
    EXPECT_EQ(pos(c7[0], 62, 69), QByteArray("37050198"));
    EXPECT_EQ(pos(c7[0], 70, 79), QByteArray("0000700100"));
    EXPECT_EQ(pos(c7[0], 80, 90), QByteArray("00000010000"));
    EXPECT_EQ(pos(c7[0], 94, 120), QByteArray("MUELLER HANS               "));
    EXPECT_EQ(pos(c7[0], 129, 155), QByteArray("HAUSVERWALTUNG BAER        "));
    EXPECT_EQ(pos(c7[0], 156, 182), QByteArray("ERSTATTUNG                 "));
    EXPECT_EQ(pos(c7[1], 94, 120), QByteArray("GARANT VERSICHERUNG        "));
    EXPECT_EQ(pos(c7[1], 80, 90), QByteArray("00000005000"));
    EXPECT_EQ(pos(c7[2], 94, 120), QByteArray("BAECKEREI SUED  OEL        "));
    EXPECT_EQ(pos(c7[2], 80, 90), QByteArray("00000002000")) << "a refund of -20,00 is collected as 20,00";
    EXPECT_EQ(pos(c7[2], 156, 182), QByteArray("123456789012345678901234567"));
    EXPECT_EQ(pos(c7[2], 190, 216), QByteArray("890123456789012345678901234")) << "characters 55-60 are dropped";
    EXPECT_EQ(pos(c9, 156, 182), QByteArray("ZWECK MIT GENAU 27 ZEICHEN!"));
    EXPECT_EQ(pos(c9, 190, 216), QByteArray(27, ' ')) << "a purpose of 27 characters leaves line 2 empty";
    EXPECT_EQ(pos(c9, 62, 69), QByteArray("20010020"));
    // The control sums of each E record, recomputed from its C records.
    auto pruefen = [](const QByteArray& e, const QList<QByteArray>& cs) {
        qint64 konten = 0, blz = 0, cent = 0;
        for (const QByteArray& c : cs) {
            konten += zahl(c, 22, 31);
            blz += zahl(c, 14, 21);
            cent += zahl(c, 80, 90);
        }
        EXPECT_EQ(pos(e, 1, 5), QByteArray("0128E"));
        EXPECT_EQ(zahl(e, 11, 17), cs.size());
        EXPECT_EQ(zahl(e, 31, 47), konten);
        EXPECT_EQ(zahl(e, 48, 64), blz);
        EXPECT_EQ(zahl(e, 65, 77), cent);
    };
    pruefen(e7, c7);
    pruefen(e9, {c9});

    // One collector for the three items of account 7, none for the single one.
    const QVariant lbnr = spalte(a, QStringLiteral("LBNR"));
    ASSERT_FALSE(lbnr.isNull());
    for (int bnr : {a, b, c}) {
        EXPECT_EQ(spalte(bnr, QStringLiteral("LBNR")), lbnr);
        EXPECT_EQ(spalte(bnr, QStringLiteral("SLEVDATUM")).toDate(), QDate(2024, 3, 31));
    }
    EXPECT_TRUE(spalte(d, QStringLiteral("LBNR")).isNull());
    EXPECT_TRUE(spalte(d, QStringLiteral("SLEVDATUM")).isNull());
    EXPECT_EQ(spalte(a, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(spalte(b, QStringLiteral("STATUS")).toInt(), 3);
    EXPECT_EQ(spalte(d, QStringLiteral("STATUS")).toInt(), 2);

    // One sheet per bank group with its own totals.
    ASSERT_EQ(zettel.size(), 2u);
    EXPECT_EQ(zettel[0].art, QStringLiteral("Sammel-Einziehungsauftrag an:"));
    EXPECT_EQ(zettel[0].anzahl, 3);
    EXPECT_DOUBLE_EQ(zettel[0].summe, 170.0);
    EXPECT_EQ(zettel[0].bank, QStringLiteral("Sparkasse Nord"));
    EXPECT_EQ(zettel[0].absenderAdresse, QStringLiteral("Hauptstraße 1, 50667 Köln"));
    EXPECT_EQ(zettel[1].anzahl, 1);
    EXPECT_DOUBLE_EQ(zettel[1].summe, 12.34);
    EXPECT_EQ(zettel[1].bank, QStringLiteral("Postbank"));
}

TEST_F(SEVZahlungslaufTest, DTAUSTransfersLeaveOutRowsWithoutAccount)
{
    const int payout = item(vertrag1, 53, 300.0, 7, QStringLiteral("Auszahlung"), 4);
    const int zurueck = item(vertrag1, 64, -80.0, 7, QStringLiteral("Rückzahlung"));
    const int ohne = item(vertrag1, 52, 40.0, 7, QStringLiteral("Rücklage"));
    auto o = optionen();
    o.lastschriftSchluessel = QStringLiteral("04000");
    messages.answers = {mrNo}; // no sheet
    const auto e = SEVZahlungslauf::DTADateiErstellen(db(), liste(), true, QStringLiteral("UEBERW_HAUSGELD_"), QDate(2024, 3, 31), o, {});
    ASSERT_TRUE(e.erstellt);
    EXPECT_EQ(e.fehlerhaft, 1);
    EXPECT_TRUE(messages.contains(QStringLiteral("(Anzahl der fehlerhaften Umsätze: 1)")));
    QFile f(e.datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 128 + 2 * 256 + 128);
    EXPECT_EQ(pos(bytes, 6, 7), QByteArray("GK"));
    const QByteArray c2 = bytes.mid(128 + 256, 256);
    EXPECT_EQ(pos(bytes.mid(128, 256), 45, 49), QByteArray("51000"));
    EXPECT_EQ(pos(c2, 80, 90), QByteArray("00000008000")) << "a transfer of -80,00 is written as 80,00";
    EXPECT_EQ(spalte(payout, QStringLiteral("STATUS")).toInt(), 5);
    EXPECT_EQ(spalte(zurueck, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(spalte(ohne, QStringLiteral("STATUS")).toInt(), 0) << "the row left out stays open";
    EXPECT_TRUE(spalte(ohne, QStringLiteral("LBNR")).isNull());

    // A second run the same day asks before it replaces the file; "Nein" changes nothing.
    db().execute(QStringLiteral("update SEVMIETEN set STATUS=0"));
    messages.answers = {mrNo, mrNo};
    messages.messages.clear();
    const auto zweiter = SEVZahlungslauf::DTADateiErstellen(db(), liste(), true, QStringLiteral("UEBERW_HAUSGELD_"),
                                                            QDate(2024, 3, 31), o, {});
    EXPECT_FALSE(zweiter.erstellt);
    EXPECT_TRUE(messages.contains(QStringLiteral("Datei DTAUS1_UEBERW_HAUSGELD_2024_03_31 ist in ")));
    EXPECT_TRUE(messages.contains(SEVZahlungslauf::kMsgAbgebrochen));
    EXPECT_EQ(spalte(payout, QStringLiteral("STATUS")).toInt(), 0);
}

TEST_F(SEVZahlungslaufTest, AFailingWriteLeavesNoFileAndNoStatus)
{
    const int a = item(vertrag1, 64, 100.0, 7, QStringLiteral("Eins"));
    const int b = item(vertrag1, 64, 50.0, 7, QStringLiteral("Zwei"));
    db().execute(QStringLiteral("create exception E_SEV_TEST 'Schreibfehler'"));
    db().commitRetaining();
    db().execute(QStringLiteral("create trigger SEV_TEST_BU for SEVMIETEN before update as begin "
                                "if (new.BNR = %1) then exception E_SEV_TEST; end")
                     .arg(b));
    db().commitRetaining();
    messages.answers = {mrNo};
    Dataset& ds = liste();
    EXPECT_THROW(SEVZahlungslauf::DTADateiErstellen(db(), ds, false, QStringLiteral("LASTSCHR_"), QDate(2024, 3, 31), optionen(), {}),
                 DbError);
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(u',').toStdString();
    for (int bnr : {a, b}) {
        EXPECT_EQ(spalte(bnr, QStringLiteral("STATUS")).toInt(), 0);
        EXPECT_TRUE(spalte(bnr, QStringLiteral("LBNR")).isNull());
    }
    EXPECT_EQ(ds.value(0, QStringLiteral("STATUS")).toInt(), 0) << "the list shows the rows as they are";
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 0);
}

TEST_F(SEVZahlungslaufTest, SEPATransfersCountTheRowsThatFail)
{
    SEPAFormat = true;
    const int fee = item(vertrag1, 50, 59.5, 7, QStringLiteral("Verwaltervergütung März"));
    const int hg = item(vertrag1, 51, 250.0, 7, QStringLiteral("Hausgeld März"), 1);
    // The owner of contract 2 has no mandate: a transfer to him needs none.
    db().execute(QStringLiteral("update EIGADR set SEPA_MAN_NR=null, SEPA_MAN_DAT=null where EIGNR=8"));
    const int owner = item(vertrag2, 53, 400.0, 9, QStringLiteral("Miete an Eigentümer"), 4);
    const int ohne = item(vertrag1, 52, 40.0, 7, QStringLiteral("Rücklage"));
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, KONTO, BLZ) values (70002, 70002, 'Ohne IBAN', '1', '2')"));
    const int lief = item(vertrag1, 54, 10.0, 7, QStringLiteral("Reparatur"), 0, 70002);
    const int zurueck = item(vertrag1, 64, -80.0, 7, QStringLiteral("Rückzahlung"));
    const auto e = SEVZahlungslauf::DTADateiErstellen(db(), liste(), true, QStringLiteral("UEBERW_"), QDate(2024, 4, 2), optionen(), {});
    ASSERT_TRUE(e.erstellt) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(e.fehlerhaft, 2);
    EXPECT_TRUE(messages.contains(QStringLiteral(
        "Die SEPA-Datei kann nicht mit allen ausgewählten Umsätzen erzeugt werden. (Anzahl der fehlerhaften Umsätze: 2)")));
    EXPECT_TRUE(messages.contains(SEVZahlungslauf::sepaErstelltText(optionen().ordner + u'/')));
    const QStringList files = dateien();
    ASSERT_EQ(files.size(), 1) << files.join(u',').toStdString();
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("SEPA_UEBERWEISUNG_")));
    QFile f(optionen().ordner + u'/' + files[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(schemaFehler(xml, QStringLiteral("pain.001.001.09.xsd")), QStringList());
    const QString ns = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09");
    EXPECT_EQ(xpath(xml, ns, QStringLiteral("/p:Document/p:CstmrCdtTrfInitn/p:GrpHdr/p:NbOfTxs")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(xpath(xml, ns, QStringLiteral("//p:CdtTrfTxInf/p:Cdtr/p:Nm")).size(), 4);
    EXPECT_TRUE(xpath(xml, ns, QStringLiteral("//p:CdtTrfTxInf/p:Amt/p:InstdAmt")).contains(QStringLiteral("80.00")))
        << "a transfer of -80,00 is written as 80,00";
    // Marked: the four written rows; the first two of account 7 one collector, the single one of 9 none.
    EXPECT_EQ(spalte(zurueck, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(spalte(fee, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(spalte(hg, QStringLiteral("STATUS")).toInt(), 3);
    EXPECT_EQ(spalte(owner, QStringLiteral("STATUS")).toInt(), 5);
    EXPECT_EQ(spalte(ohne, QStringLiteral("STATUS")).toInt(), 0);
    EXPECT_EQ(spalte(lief, QStringLiteral("STATUS")).toInt(), 0);
    EXPECT_FALSE(spalte(fee, QStringLiteral("LBNR")).isNull());
    EXPECT_EQ(spalte(fee, QStringLiteral("LBNR")), spalte(hg, QStringLiteral("LBNR")));
    EXPECT_TRUE(spalte(owner, QStringLiteral("LBNR")).isNull());
    EXPECT_TRUE(spalte(fee, QStringLiteral("SLEVDATUM")).isNull());
}

TEST_F(SEVZahlungslaufTest, SEPADirectDebitsUseTheOwnersMandate)
{
    SEPAFormat = true;
    const int erst = item(vertrag1, 64, 100.0, 7, QStringLiteral("Nachforderung"));
    const int letzt = item(vertrag2, 64, 20.0, 7, QStringLiteral("Nachforderung"));
    messages.answers = {mrYes};
    const auto e = SEVZahlungslauf::DTADateiErstellen(db(), liste(), false, QStringLiteral("LASTSCHR_"), QDate(2024, 4, 2), optionen(), {});
    ASSERT_TRUE(e.erstellt) << messages.texts().join(u'\n').toStdString();
    const QStringList files = dateien();
    ASSERT_EQ(files.size(), 1);
    QFile f(optionen().ordner + u'/' + files[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(schemaFehler(xml, QStringLiteral("pain.008.001.08.xsd")), QStringList());
    const QString ns = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08");
    QStringList seq = xpath(xml, ns, QStringLiteral("//p:PmtTpInf/p:SeqTp"));
    seq.sort();
    EXPECT_EQ(seq, (QStringList{QStringLiteral("FNAL"), QStringLiteral("FRST")}));
    EXPECT_EQ(xpath(xml, ns, QStringLiteral("//p:MndtId")).size(), 2);
    // The question names both mandates; "Ja" carries the changes out.
    const QString eig1 = TVars::KNRToStr(SEVRegeln::eigentuemerKonto(1));
    EXPECT_TRUE(messages.contains(QStringLiteral(" Objekt: 001, Konto: ") + eig1 + QStringLiteral(" -> die erste Lastschrift")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Soll Domvira diese Änderungen durchführen?")));
    EXPECT_EQ(value(QStringLiteral("select SEPA_MAN_ART from EIGADR where EIGNR=7")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select SEPA_MAN_ART from EIGADR where EIGNR=8")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select ELASTJA from EIGENTUEMER where ONR=1 and KNR=:K"),
                    {{QStringLiteral("K"), SEVRegeln::eigentuemerKonto(2)}})
                  .toString(),
              QStringLiteral("N"));
    EXPECT_EQ(spalte(erst, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(spalte(letzt, QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(spalte(erst, QStringLiteral("LBNR")), spalte(letzt, QStringLiteral("LBNR")));

    // Without the mandate date a debit fails the test and nothing is written.
    db().execute(QStringLiteral("update SEVMIETEN set STATUS=0, LBNR=null"));
    db().execute(QStringLiteral("update EIGADR set SEPA_MAN_DAT=null"));
    messages.messages.clear();
    const auto ohne = SEVZahlungslauf::DTADateiErstellen(db(), liste(), false, QStringLiteral("LASTSCHR_"), QDate(2024, 4, 3), optionen(), {});
    EXPECT_FALSE(ohne.erstellt);
    EXPECT_EQ(ohne.fehlerhaft, 2);
    EXPECT_EQ(dateien().size(), 1);
    EXPECT_EQ(spalte(erst, QStringLiteral("STATUS")).toInt(), 0);
}

TEST_F(SEVZahlungslaufTest, FormRunMarksEveryRowOnlyWhenConfirmed)
{
    const int a = item(vertrag1, 50, 59.5, 7, QStringLiteral("Gebühr"), 1);
    const int b = item(vertrag1, 53, 300.0, 7, QStringLiteral("Auszahlung"), 4);
    int formulare = 0, listen = 0;
    SEVZahlungslauf::Aufrufe aufrufe;
    aufrufe.formulare = [&](bool) { ++formulare; };
    aufrufe.liste = [&](bool) { ++listen; };
    messages.answers = {mrOk, mrNo};
    EXPECT_FALSE(SEVZahlungslauf::FormulareDrucken(db(), liste(), true, aufrufe));
    EXPECT_EQ(formulare, 1);
    EXPECT_EQ(listen, 1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte legen Sie die vorgedruckten Überweisungsformulare in Ihren Drucker ein.")));
    EXPECT_EQ(spalte(a, QStringLiteral("STATUS")).toInt(), 1);

    messages.answers = {mrCancel, mrYes};
    EXPECT_FALSE(SEVZahlungslauf::FormulareDrucken(db(), liste(), true, aufrufe));
    EXPECT_EQ(formulare, 1) << "cancelled at the prompt: no forms";
    EXPECT_EQ(spalte(a, QStringLiteral("STATUS")).toInt(), 3);
    EXPECT_EQ(spalte(b, QStringLiteral("STATUS")).toInt(), 5);
    EXPECT_TRUE(spalte(a, QStringLiteral("LBNR")).isNull());
}


TEST_F(SEVZahlungslaufTest, TransferFormsPrintEachPayoutOnItsOwnPage)
{
    item(vertrag1, 53, 300.0, 7, QStringLiteral("Auszahlung Januar"), 4);
    item(vertrag2, 53, 450.5, 9, QStringLiteral("Auszahlung Februar"), 4);
    Dataset& ds = liste();
    auto drucken = [&](double oben, double links, const QString& datei) {
        const auto binder = SEVZahlungsdruck::formularBinder(db(), SEVZahlungsdruck::zeilen(ds), true, QStringLiteral("31.03.2024"),
                                                             {oben, links}, 1, QStringLiteral("€"));
        const report::ReportDocument doc = report::prepareReport(layout(SEVZahlungsdruck::kUebFormular), binder, {}, {});
        EXPECT_EQ(doc.pageCount(), 2) << "one item per page";
        QDir().mkpath(outputDir());
        const QString pdf = outputDir() + u'/' + datei;
        EXPECT_TRUE(doc.writePdf(pdf));
        return pdf;
    };
    // The detail band starts below the page's top margin (10 mm) and the header band.
    const QString pdf = drucken(0, 0, QStringLiteral("sev_ueberweisungsformular.pdf"));
    const auto w = pdfWoerter(pdf);
    const PdfWort* mueller = pdfWortFinden(w, QStringLiteral("M\u00fcller"));
    ASSERT_TRUE(mueller);
    EXPECT_NEAR(mueller->x - 10.0, 8.7, 0.5);
    EXPECT_NEAR(mueller->y - 10.0, 98.2, 0.5);
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("300,00")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("Januar")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("31.03.2024")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("Sparkasse")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("Schmidt-Lang"), 2));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("450,50"), 2));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("Februar"), 2));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("Postbank"), 2));

    const auto tiefer = pdfWoerter(drucken(5, 2, QStringLiteral("sev_ueberweisungsformular_druckrand.pdf")));
    const PdfWort* verschoben = pdfWortFinden(tiefer, QStringLiteral("M\u00fcller"));
    ASSERT_TRUE(verschoben);
    EXPECT_NEAR(verschoben->y - mueller->y, 5.0, 0.5) << "Druckrand 5 moves the form 5 mm down";
    EXPECT_NEAR(verschoben->x - mueller->x, 2.0, 0.3);
    EXPECT_NEAR(SEVZahlungsdruck::kopfhoehe(5, true), 19 * 25.4 / 96, 1e-9);
}

TEST_F(SEVZahlungslaufTest, DirectDebitFormAndTheListsNameTheCounterparty)
{
    item(vertrag1, 64, 100.0, 7, QStringLiteral("Nachforderung"));
    item(vertrag1, 54, -20.0, 7, QStringLiteral("Gutschrift"), 0, 70001);
    Dataset& ds = liste();
    const auto formular = SEVZahlungsdruck::formularBinder(db(), SEVZahlungsdruck::zeilen(ds), false, {}, {0, 0}, 0, QStringLiteral("€"));
    const report::ReportDocument doc = report::prepareReport(layout(SEVZahlungsdruck::kLastFormular), formular, {}, {});
    EXPECT_EQ(doc.pageCount(), 2);
    const QString pdf = outputDir() + QStringLiteral("/sev_lastschriftformular.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    const auto w = pdfWoerter(pdf);
    const PdfWort* mueller = pdfWortFinden(w, QStringLiteral("M\u00fcller"));
    ASSERT_TRUE(mueller);
    EXPECT_NEAR(mueller->y - 10.0, 105.0 + 12.7, 0.5) << "the direct-debit form sits 105 mm lower";
    EXPECT_NEAR(mueller->x - 10.0, 62.4, 0.5);
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("100.00")) || pdfWortFinden(w, QStringLiteral("100,00")));
    EXPECT_TRUE(pdfWortFinden(w, QStringLiteral("04")));

    // The list of the run: each row with its counterparty from the print hooks.
    sevDruckStand().Gegenpartei = SEVZahlungsdruck::gegenpartei(db());
    report::ReportTexts texte;
    texte.BerichtErg1 = QStringLiteral("Sparkasse Nord (37050198)");
    const report::ReportDocument l = report::prepareReport(layout(SEVZahlungsdruck::kLastListe),
                                                           SEVZahlungsdruck::listenBinder(SEVZahlungsdruck::zeilen(ds)), texte, {});
    sevDruckStand().Gegenpartei = nullptr;
    const QString lpdf = outputDir() + QStringLiteral("/sev_lastschriftliste.pdf");
    ASSERT_TRUE(l.writePdf(lpdf));
    const QString t = pdfText(lpdf);
    for (const char* erwartet : {"Liste der Lastschriften", "Sparkasse Nord (37050198)", "Müller Hans", "Bäckerei Süd; Öl", "60050101",
                                 "555666", "Nachforderung", "120,00", "Anzahl: 2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << t.toStdString();
}
}

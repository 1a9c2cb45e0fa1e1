// The output of single settlements on the channels print, e-mail, fax and
// evidence: which lines each channel takes, the PDF names, the evidence records,
// a co-owner's own address, cancel and failure.
#include "core/report/ReportStore.h"
#include "core/report/Report.h"
#include "settlements/Abrechnungsausgabe.h"
#include "settlements/Abrechnungsdruck.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace domv::test {
namespace {

const QDateTime kJetzt(QDate(2014, 3, 5), QTime(9, 7, 30));

TEST(AbrechnungsausgabeZeilen, EachLineBelongsToExactlyOneChannel)
{
    struct Fall {
        const char* zeile;
        int kanal;
        int knr;
        int eignr;
    } faelle[] = {
        {"B.001.00 Huber", 3, 100100, -1},
        {"B.002.00 Krause <k@x.de>", 18, 100200, -1},
        {"B.003.00 Lang <Fax: 089 1234>", 44, 100300, -1},
        // a fax number written as a mail gateway address goes out once, by fax
        {"B.004.00 Roth <Fax: 0891234@fax.example.de>", 44, 100400, -1},
        {"E.001.00 Meier, Anna <a@b.de>\t\t17", 18, 200100, 17},
        {"E.001.00 Meier, Tom\t\t18", 3, 200100, 18},
        {"E.002.00 Weber<w@x.de>", 18, 200200, -1},
        {"E.003.00 Berg\t\tabc", 3, 200300, -1},
        // an "@" without ">" is no address
        {"E.004.00 Kunz GmbH @ Hof", 3, 200400, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const QString zeile = QString::fromUtf8(f.zeile);
        EXPECT_EQ(Abrechnungsausgabe::kanalDerZeile(zeile), f.kanal);
        for (int kanal : {3, 18, 44, 99}) {
            int knr = 0, eignr = 0;
            const bool nimmt = Abrechnungsausgabe::IsEntryForChannel(kanal, zeile, knr, eignr);
            EXPECT_EQ(nimmt, kanal == 99 || kanal == f.kanal) << kanal;
            if (nimmt) {
                EXPECT_EQ(knr, f.knr);
                EXPECT_EQ(eignr, f.eignr);
            }
        }
        int knr = 0, eignr = 0;
        EXPECT_FALSE(Abrechnungsausgabe::IsEntryForChannel(7, zeile, knr, eignr));
    }
}

TEST(AbrechnungsausgabeZeilen, TargetListFromResultsFollowsTheSendChoice)
{
    auto zeile = [](const char* knrStr, const char* kbez, const char* email, const char* fax) {
        return QVariantMap{{QStringLiteral("KNRSTR"), QString::fromUtf8(knrStr)},
                           {QStringLiteral("KBEZ"), QString::fromUtf8(kbez)},
                           {QStringLiteral("EMAIL"), QString::fromUtf8(email)},
                           {QStringLiteral("FAX"), QString::fromUtf8(fax)}};
    };
    const QList<QVariantMap> ergebnisse = {zeile("B.001.00", "Huber", "h@x.de", "089 1"), zeile("B.002.00", "Krause", "", "089 2"),
                                           zeile("B.003.00", "Lang", "l@x.de", ""), zeile("B.004.00", "Roth", "", "")};
    struct Fall {
        int sendenAn;
        QStringList erwartet;
    } faelle[] = {
        {0, {"B.001.00 Huber", "B.002.00 Krause", "B.003.00 Lang", "B.004.00 Roth"}},
        {1, {"B.001.00 Huber <h@x.de>", "B.002.00 Krause", "B.003.00 Lang <l@x.de>", "B.004.00 Roth"}},
        {2, {"B.001.00 Huber <Fax: 089 1>", "B.002.00 Krause <Fax: 089 2>", "B.003.00 Lang", "B.004.00 Roth"}},
        {3, {"B.001.00 Huber <h@x.de>", "B.002.00 Krause <Fax: 089 2>", "B.003.00 Lang <l@x.de>", "B.004.00 Roth"}},
        {4, {"B.001.00 Huber <Fax: 089 1>", "B.002.00 Krause <Fax: 089 2>", "B.003.00 Lang<l@x.de>", "B.004.00 Roth"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Abrechnungsausgabe::zielListeAusErgebnissen(ergebnisse, f.sendenAn), f.erwartet) << f.sendenAn;
}

TEST(AbrechnungsausgabeNamen, FileNameSubjectAndRemark)
{
    const QVariantMap meier{{QStringLiteral("KNRSTR"), QStringLiteral("E.001.00")},
                            {QStringLiteral("NAME"), QStringLiteral("Meier, Anna")},
                            {QStringLiteral("IHRABRVON"), QDate(2013, 1, 1)},
                            {QStringLiteral("IHRABRBIS"), QDate(2013, 12, 31)}};
    const auto n = Abrechnungsausgabe::BuildSettlementPdfName(Abrechnungsausgabe::Dokumentwort(3, 200100), meier,
                                                              QStringLiteral("E.001.00 Meier, Anna <a@b.de>\t\t17"),
                                                              QStringLiteral("/ablage"), kJetzt);
    EXPECT_EQ(QFileInfo(n.pfad).fileName(), QStringLiteral("WEG-Abrechnung_E00100_Meier,Anna_0113_bis_1213_erstellt_am_14-03-05_0907.pdf"));
    EXPECT_EQ(QFileInfo(n.pfad).absolutePath(), QStringLiteral("/ablage"));
    EXPECT_EQ(n.betreff, QStringLiteral("WEG-Abrechnung 2013 E.001.00 Meier, Anna"));
    EXPECT_EQ(n.bemerkung, QStringLiteral("Für:\r\rE.001.00 Meier, Anna <a@b.de>\r\rAbrechnungszeitraum: 01.01.13 bis 31.12.13"));

    QVariantMap gbr = meier;
    gbr[QStringLiteral("NAME")] = QStringLiteral("Müller/Schmidt: GbR");
    const auto g = Abrechnungsausgabe::BuildSettlementPdfName(QStringLiteral("WEG-Abrechnung"), gbr, QStringLiteral("E.001.00 Müller"),
                                                              QStringLiteral("/ablage"), kJetzt);
    EXPECT_TRUE(QFileInfo(g.pfad).fileName().startsWith(QStringLiteral("WEG-Abrechnung_E00100_MüllerSchmidtGbR_0113"))) << g.pfad.toStdString();
    EXPECT_EQ(g.betreff, QStringLiteral("WEG-Abrechnung 2013 E.001.00 Müller/Schmidt: GbR"));
    EXPECT_EQ(Abrechnungsausgabe::CleanFileNamePart(QStringLiteral("a\tb c.d\\e/f:g*h?i\"j<k>l|m")), QStringLiteral("abcdefghijklm"));
}

TEST(AbrechnungsausgabeNamen, KindWordsAndPortalNames)
{
    struct Fall {
        int art;
        int knr;
        const char* wort;
        const char* kategorie;
        const char* dokument;
    } faelle[] = {
        {1, 100100, "NK-Abrechnung", "Nebenkostenabrechnung", "Nebenkostenabrechnung 2013.pdf"},
        {2, 100100, "NK-Abrechnung", "Nebenkostenabrechnung", "Nebenkostenabrechnung 2013.pdf"},
        {2, 200100, "WEG-Abrechnung", "Hausgeldabrechnung", "Hausgeldabrechnung 2013.pdf"},
        {3, 200100, "WEG-Abrechnung", "Hausgeldabrechnung", "Hausgeldabrechnung 2013.pdf"},
        {4, 200100, "Wirtschaftsplan", "Wirtschaftsplan", "Wirtschaftsplan 2013.pdf"},
        {5, 200100, "Wirtschaftsplan", "Wirtschaftsplan", "Wirtschaftsplan 2013.pdf"},
        {5, 100100, "Wirtschaftsplan", "Nebenkostenabrechnung", "Nebenkostenabrechnung 2013.pdf"},
        {10, 100100, "Heizkostenabrechnung", "Heizkostenabrechnung", "Heizkostenabrechnung 2013.pdf"},
        {200, 200100, "Haushaltsnahe_Dienstleistungen", "Hausgeldabrechnung", "Ausweis Haushaltsnahe Dienstleistungen 2013.pdf"},
        {7, 100100, "", "Nebenkostenabrechnung", "Nebenkostenabrechnung 2013.pdf"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.art) + " " + std::to_string(f.knr));
        EXPECT_EQ(Abrechnungsausgabe::Dokumentwort(f.art, f.knr), QString::fromUtf8(f.wort));
        const QString kategorie = Abrechnungsausgabe::portalKategorie(f.art, f.knr);
        EXPECT_EQ(kategorie, QString::fromUtf8(f.kategorie));
        EXPECT_EQ(Abrechnungsausgabe::portalDokument(f.art, kategorie, QDate(2013, 1, 1)), QString::fromUtf8(f.dokument));
    }
    EXPECT_EQ(Abrechnungsausgabe::portalBewEig(200100), 2);
    EXPECT_EQ(Abrechnungsausgabe::portalBewEig(199999), 1);
}

TEST(AbrechnungsausgabeNamen, ASecondFileOfTheSameNameGetsANumber)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("NK-Abrechnung_B00100_Huber_0113_bis_1213_erstellt_am_14-03-05_0907.pdf"));
    EXPECT_EQ(Abrechnungsausgabe::freierPfad(pfad), pfad);
    QFile(pfad).open(QIODevice::WriteOnly);
    const QString zweiter = Abrechnungsausgabe::freierPfad(pfad);
    EXPECT_EQ(QFileInfo(zweiter).fileName(), QStringLiteral("NK-Abrechnung_B00100_Huber_0113_bis_1213_erstellt_am_14-03-05_0907_2.pdf"));
    QFile(zweiter).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Abrechnungsausgabe::freierPfad(pfad).endsWith(QLatin1String("_0907_3.pdf")));
}

// A house of an owners' association with the results of a run of kind 3 for
// three owners and three tenants, and owner person 17, a co-owner of E.001.00.
class AbrechnungsausgabeTest : public AktuellesHausTest<2> {
protected:
    QTemporaryDir ablage;
    QByteArray layout;

    void SetUp() override
    {
        AktuellesHausTest<2>::SetUp();
        if (HasFatalFailure())
            return;
        Vars->AbrAuswArt = 3;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == QLatin1String("TEigAbrPr"))
                layout = s.text;
        ASSERT_FALSE(layout.isEmpty());
        ergebnis(100100, "B.001.00", "Huber, Karl", "Amselweg 1");
        ergebnis(100200, "B.002.00", "Krause, Eva", "Amselweg 2");
        ergebnis(100300, "B.003.00", "Lang, Udo", "Amselweg 3");
        ergebnis(200100, "E.001.00", "Meier, Anna", "Lindenweg 1");
        ergebnis(200200, "E.002.00", "Weber, Jan", "Lindenweg 2");
        ergebnis(200300, "E.003.00", "Berg, Ida", "Lindenweg 3");
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, EANREDE, EVNAME, ENAME, ESTR, EPLZORT, EBRIEFAN) "
                                    "values (17, 'Herr', 'Tom', 'Meier', 'Seeweg 9', '12345 Seedorf', 'Sehr geehrter Herr')"));
        db().commitRetaining();
    }
    void ergebnis(int knr, const char* knrStr, const char* name, const char* strasse)
    {
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ALT, KNRSTR, KBEZ, NAME, STRASSE, PLZ_ORT, IHRABRVON, IHRABRBIS, "
                                    "ABRVON, ABRBIS) values (1, :KNR, 'N', :KS, :NAME, :NAME, :STR, '80331 München', '2013-01-01', "
                                    "'2013-12-31', '2013-01-01', '2013-12-31')"),
                     {{QStringLiteral("KNR"), knr}, {QStringLiteral("KS"), QString::fromUtf8(knrStr)},
                      {QStringLiteral("NAME"), QString::fromUtf8(name)}, {QStringLiteral("STR"), QString::fromUtf8(strasse)}});
    }
    // 3 print, 2 e-mail, 1 fax line.
    QStringList ziel() const
    {
        return {QStringLiteral("B.001.00 Huber, Karl"), QStringLiteral("B.002.00 Krause, Eva <k@x.de>"),
                QStringLiteral("B.003.00 Lang, Udo <Fax: 089 1234>"), QStringLiteral("E.001.00 Meier, Anna <a@b.de>"),
                QStringLiteral("E.002.00 Weber, Jan"), QStringLiteral("E.003.00 Berg, Ida")};
    }
    Abrechnungsausgabe::Quelle quelle()
    {
        Database& d = db();
        const QByteArray text = layout;
        return Abrechnungsausgabe::nkmasterQuelle(d, 1, [&d, text](int knr) {
            Abrechnungsdruck::Optionen o;
            o.onr = 1;
            o.art = 3;
            o.knr = knr;
            return report::prepareReport(text, Abrechnungsdruck(d, o).binder(), {}, {});
        });
    }
    Abrechnungsausgabe::Auftrag auftrag(int kanal, QStringList zeilen = {})
    {
        Abrechnungsausgabe::Auftrag a;
        a.kanal = kanal;
        a.onr = 1;
        a.art = 3;
        a.ziel = zeilen.isEmpty() ? ziel() : zeilen;
        a.nachweisPfad = ablage.path();
        a.archiv = 10001;
        a.abrVon = QDate(2013, 1, 1);
        return a;
    }
    std::unique_ptr<Abrechnungsausgabe> ausgabe(int* gedruckt = nullptr)
    {
        auto a = std::make_unique<Abrechnungsausgabe>(db(), quelle());
        a->uhr = [] { return kJetzt; };
        a->drucken = [gedruckt](const report::ReportDocument& doc) {
            if (gedruckt)
                ++*gedruckt;
            return doc.pageCount() > 0;
        };
        return a;
    }
    int nachweise() { return wert(QStringLiteral("select count(*) from NACHWEIS")).toInt(); }
    QStringList dateien() { return QDir(ablage.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(AbrechnungsausgabeTest, EveryChannelTakesItsLinesAndEvidenceFilesEveryOne)
{
    {
        int gedruckt = 0;
        const auto e = ausgabe(&gedruckt)->ausgeben(auftrag(3));
        EXPECT_EQ(e.anzahl, 3);
        EXPECT_EQ(gedruckt, 3);
        EXPECT_TRUE(e.empfaenger.isEmpty());
        EXPECT_TRUE(dateien().isEmpty());
    }
    const auto email = ausgabe()->ausgeben(auftrag(18));
    EXPECT_EQ(email.anzahl, 2);
    EXPECT_EQ(email.empfaenger, (QStringList{ziel()[1], ziel()[3]}));
    ASSERT_EQ(email.anhaenge.size(), 2);
    EXPECT_TRUE(QFileInfo(email.anhaenge[0]).fileName().startsWith(QLatin1String("WEG-Abrechnung_B00200_Krause,Eva_0113")))
        << email.anhaenge[0].toStdString();
    EXPECT_TRUE(QFileInfo(email.anhaenge[1]).fileName().startsWith(QLatin1String("WEG-Abrechnung_E00100_Meier,Anna_0113")));
    for (const QString& f : email.anhaenge)
        EXPECT_TRUE(QFileInfo::exists(f));
    const auto fax = ausgabe()->ausgeben(auftrag(44));
    EXPECT_EQ(fax.anzahl, 1);
    EXPECT_EQ(fax.empfaenger, QStringList{ziel()[2]});
    EXPECT_EQ(nachweise(), 0) << "e-mail and fax leave no evidence record";
    for (const QString& f : email.anhaenge + fax.anhaenge)
        QFile::remove(f);

    const auto nw = ausgabe()->ausgeben(auftrag(99));
    EXPECT_EQ(nw.anzahl, 6);
    EXPECT_EQ(nw.empfaenger, ziel());
    EXPECT_EQ(dateien().size(), 6);
    EXPECT_EQ(nachweise(), 6);
    Query q(db(), QStringLiteral("select BETREFF, BEMERKUNG, DOKUMENT, OBJEKT, KNR, ARCHIV_TREE_NR, DATUM, ZEIT, WOTAG, BEWEIG, "
                                 "PORTALKATEGORIE, PORTALDOKUMENT from NACHWEIS where KNR=200100"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("WEG-Abrechnung 2013 E.001.00 Meier, Anna"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Für:\r\rE.001.00 Meier, Anna <a@b.de>\r\rAbrechnungszeitraum: 01.01.13 bis 31.12.13"));
    EXPECT_TRUE(QFileInfo::exists(q.value(2).toString()));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 10001);
    EXPECT_EQ(q.value(6).toDate(), kJetzt.date());
    EXPECT_EQ(q.value(7).toTime(), QTime(9, 7, 30));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("Mi"));
    EXPECT_TRUE(q.value(9).isNull()) << "without the portal switch the portal columns stay empty";
    EXPECT_TRUE(q.value(10).isNull());
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_EQ(wert(QStringLiteral("select BETREFF from NACHWEIS where KNR=100100")).toString(),
              QStringLiteral("WEG-Abrechnung 2013 B.001.00 Huber, Karl")) << "kind 3 settles owners and tenants on one settlement";
}

TEST_F(AbrechnungsausgabeTest, PortalSwitchWritesTheOwnersAndTenantsPortalColumns)
{
    Abrechnungsausgabe::Auftrag a = auftrag(99, {QStringLiteral("E.001.00 Meier, Anna"), QStringLiteral("B.001.00 Huber, Karl")});
    a.portal = true;
    ASSERT_EQ(ausgabe()->ausgeben(a).anzahl, 2);
    struct Fall {
        int knr;
        int beweig;
        const char* kategorie;
        const char* dokument;
    } faelle[] = {{200100, 2, "Hausgeldabrechnung", "Hausgeldabrechnung 2013.pdf"},
                  {100100, 1, "Nebenkostenabrechnung", "Nebenkostenabrechnung 2013.pdf"}};
    for (const Fall& f : faelle) {
        Query q(db(), QStringLiteral("select BEWEIG, PORTALKATEGORIE, PORTALDOKUMENT, PORTALSTATUS, SYNC from NACHWEIS where KNR=:K"));
        q.bind(QStringLiteral("K"), f.knr);
        q.exec();
        ASSERT_TRUE(q.next()) << f.knr;
        EXPECT_EQ(q.value(0).toInt(), f.beweig);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(f.kategorie));
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(f.dokument));
        EXPECT_EQ(q.value(3).toInt(), 1);
        EXPECT_EQ(q.value(4).toInt(), 1);
    }
}

TEST_F(AbrechnungsausgabeTest, ACoOwnersSettlementCarriesHisAddressAndTheAccountGetsItsOwnBack)
{
    const QString zeile = QStringLiteral("E.001.00 Meier, Anna <a@b.de>\t\t17");
    int knr = 0, eignr = 0;
    ASSERT_TRUE(Abrechnungsausgabe::IsEntryForChannel(18, zeile, knr, eignr));
    EXPECT_EQ(knr, 200100);
    EXPECT_EQ(eignr, 17);
    const auto mit = ausgabe()->ausgeben(auftrag(18, {zeile}));
    ASSERT_EQ(mit.anhaenge.size(), 1);
    const QString text = pdfText(mit.anhaenge[0]);
    EXPECT_TRUE(text.contains(QLatin1String("Seeweg 9"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Lindenweg 1")));
    EXPECT_EQ(mit.empfaenger, QStringList{zeile});
    EXPECT_EQ(wert(QStringLiteral("select STRASSE from NKMASTER where ONR=1 and KNR=200100")).toString(), QStringLiteral("Lindenweg 1"));
    EXPECT_EQ(wert(QStringLiteral("select NAME from NKMASTER where ONR=1 and KNR=200100")).toString(), QStringLiteral("Meier, Anna"));

    // The next output of the account without a person: the owner's own address.
    const auto ohne = ausgabe()->ausgeben(auftrag(18, {QStringLiteral("E.001.00 Meier, Anna <a@b.de>")}));
    ASSERT_EQ(ohne.anhaenge.size(), 1);
    const QString eigen = pdfText(ohne.anhaenge[0]);
    EXPECT_TRUE(eigen.contains(QLatin1String("Lindenweg 1"))) << eigen.toStdString();
    EXPECT_FALSE(eigen.contains(QLatin1String("Seeweg 9")));
    EXPECT_NE(ohne.anhaenge[0], mit.anhaenge[0]) << "the same person twice in one minute keeps both files";
    EXPECT_TRUE(QFileInfo::exists(mit.anhaenge[0]));
}

TEST_F(AbrechnungsausgabeTest, TheSamePersonTwiceInOneMinuteGivesTwoFiles)
{
    const QStringList zweimal = {QStringLiteral("E.002.00 Weber, Jan"), QStringLiteral("E.002.00 Weber, Jan")};
    const auto e = ausgabe()->ausgeben(auftrag(99, zweimal));
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("WEG-Abrechnung_E00200_Weber,Jan_0113_bis_1213_erstellt_am_14-03-05_0907.pdf"),
                                      QStringLiteral("WEG-Abrechnung_E00200_Weber,Jan_0113_bis_1213_erstellt_am_14-03-05_0907_2.pdf")}));
    EXPECT_EQ(wert(QStringLiteral("select count(distinct DOKUMENT) from NACHWEIS")).toInt(), 2);
}

TEST_F(AbrechnungsausgabeTest, CancelAfterTheSecondEvidenceKeepsTwoFilesAndNoRecord)
{
    auto a = ausgabe();
    int schritte = 0;
    a->fortschritt.weiter = [&] { ++schritte; };
    a->fortschritt.abgebrochen = [&] { return schritte == 2; };
    const auto e = a->ausgeben(auftrag(99));
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(e.anzahl, 0);
    EXPECT_TRUE(e.empfaenger.isEmpty());
    EXPECT_EQ(dateien().size(), 2) << "evidence files already made stay";
    db().rollbackRetaining();
    EXPECT_EQ(nachweise(), 0);

    // E-mail PDFs of a cancelled run go: nothing would send them.
    auto b = ausgabe();
    b->fortschritt.abgebrochen = [] { return true; };
    const auto m = b->ausgeben(auftrag(18));
    EXPECT_TRUE(m.abgebrochen);
    EXPECT_TRUE(m.anhaenge.isEmpty());
    EXPECT_EQ(dateien().size(), 2);
}

TEST_F(AbrechnungsausgabeTest, AFailedExportNamesThePersonAndLeavesNoRecordForTheRun)
{
    Abrechnungsausgabe::Quelle q = quelle();
    const auto dokument = q.dokument;
    q.dokument = [dokument](int knr) {
        if (knr == 200100)
            throw std::runtime_error("Die Datei kann nicht geschrieben werden.");
        return dokument(knr);
    };
    Abrechnungsausgabe a(db(), q);
    a.uhr = [] { return kJetzt; };
    const auto e = a.ausgeben(auftrag(99));
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_TRUE(e.fehler.contains(QLatin1String("E.001.00 Meier, Anna"))) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains(QLatin1String("Die Datei kann nicht geschrieben werden.")));
    EXPECT_EQ(e.anzahl, 0);
    EXPECT_TRUE(e.empfaenger.isEmpty());
    EXPECT_EQ(dateien().size(), 3) << "the three before stay, nothing after";
    db().rollbackRetaining();
    EXPECT_EQ(nachweise(), 0);
}

TEST_F(AbrechnungsausgabeTest, AnUnwritableFolderFailsTheFirstLine)
{
    // A file where the folder should be.
    const QString kein = ablage.filePath(QStringLiteral("datei"));
    QFile f(kein);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Abrechnungsausgabe::Auftrag a = auftrag(18);
    a.nachweisPfad = kein;
    const auto e = ausgabe()->ausgeben(a);
    EXPECT_TRUE(e.fehler.contains(QLatin1String("B.002.00 Krause, Eva <k@x.de>"))) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl, 0);
    EXPECT_TRUE(e.anhaenge.isEmpty());
}

}
}

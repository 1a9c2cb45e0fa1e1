// The export files of two houses against files assembled here field by field from
// the record layouts, with no code of the writer: each record starts blank at its
// length and gets every field at its positions (from, to, content). The assembled
// files are kept in testdata/arge; the module's files must equal them byte for byte.
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/Exportsaetze.h"

#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

struct Feld {
    int von, bis;
    QString inhalt;
};

// A record of `laenge` blanks with the fields put at their positions.
QString satz(int laenge, const std::vector<Feld>& felder)
{
    QString z(laenge, u' ');
    for (const Feld& f : felder) {
        EXPECT_EQ(f.inhalt.size(), f.bis - f.von + 1) << f.von << ": " << f.inhalt.toStdString();
        z.replace(f.von - 1, f.bis - f.von + 1, f.inhalt.left(f.bis - f.von + 1));
    }
    return z;
}

QString pad(const QString& t, int n)
{
    return t + QString(n - t.size(), u' ');
}

QString nullen(int n)
{
    return QString(n, u'0');
}

QString leer(int n)
{
    return QString(n, u' ');
}

QByteArray datei(const QStringList& zeilen)
{
    QStringEncoder cp1252("windows-1252");
    QByteArray out;
    for (const QString& z : zeilen)
        out += QByteArray(cp1252.encode(z)) + "\r\n";
    return out;
}

const QString kJahr = s("010111311211");

// ---- Edition 2.1 --------------------------------------------------------------------------------

QString b1Bestand21(const QString& ob)
{
    return satz(128, {{1, 1, s("B")}, {2, 8, s("0001234")}, {9, 17, ob}, {18, 18, s("€")}, {19, 19, s("€")}, {24, 35, kJahr},
                      {36, 37, s("11")}, {41, 49, nullen(9)}, {50, 55, s("010111")}, {56, 66, s("00001000000")},
                      {67, 75, s("000050000")}, {76, 84, nullen(9)}, {85, 90, s("311211")}, {91, 101, s("00001800000")},
                      {102, 110, s("000108000")}, {111, 119, nullen(9)}, {127, 128, s("B1")}});
}

QString b1Gas21(const QString& ob)
{
    return satz(128, {{1, 1, s("B")}, {2, 8, s("0001234")}, {9, 17, ob}, {18, 18, s("€")}, {19, 19, s("€")}, {24, 35, kJahr},
                      {36, 37, s("33")}, {41, 49, nullen(9)}, {56, 84, nullen(29)}, {91, 119, nullen(29)}, {127, 128, s("B1")}});
}

QString b2()
{
    return satz(128, {{49, 88, nullen(40)}, {113, 113, s("0")}, {127, 128, s("B2")}});
}

QString k21(const QString& ob, const QString& art, const char* schluessel, const char* datum, const char* menge,
            const char* betrag, const char* mwst, const char* vz)
{
    return satz(128, {{1, 1, s("K")}, {2, 8, s("0001234")}, {9, 17, ob}, {18, 18, s("€")}, {24, 46, pad(art, 23)},
                      {47, 48, s(schluessel)}, {49, 49, s(" ")}, {50, 55, s(datum)}, {56, 66, s(menge)}, {67, 75, s(betrag)},
                      {76, 84, s(mwst)}, {85, 85, s(vz)}});
}

QStringList m21(const QString& ob, const char* nutzer, const char* zeitraum, const QString& name, const QString& ort,
                const QString& strasse, const char* qm, const char* qmw, const char* mwst)
{
    return {satz(128, {{1, 1, s("M")}, {2, 8, s("0001234")}, {9, 21, ob}, {22, 41, pad(s(nutzer), 20)}, {42, 53, s(zeitraum)},
                       {82, 82, s("0")}, {127, 128, s("M1")}}),
            satz(128, {{1, 27, pad(name, 27)}, {28, 54, pad(ort, 27)}, {55, 81, pad(strasse, 27)}, {127, 128, s("M2")}}),
            satz(128, {{1, 6, s(qm)}, {7, 12, s(qmw)}, {13, 39, nullen(27)}, {91, 91, s(mwst)}, {99, 122, nullen(24)},
                       {127, 128, s("M3")}})};
}

QString l21(const QString& ob)
{
    return satz(128, {{1, 1, s("L")}, {2, 8, s("0001234")}, {9, 17, ob}, {18, 29, kJahr}, {60, 60, s("2")}, {61, 61, s("0")}});
}

// ---- Edition 3.02 -------------------------------------------------------------------------------

std::vector<Feld> kopf(const char* art, const QString& ob)
{
    return {{1, 6, s(art) + s("03.02")}, {7, 16, s("0000001234")}, {19, 31, ob}};
}

QString mit(std::vector<Feld> a, const std::vector<Feld>& b, int laenge, const char* ende)
{
    a.insert(a.end(), b.begin(), b.end());
    a.push_back({laenge, laenge, s(ende)});
    return satz(laenge, a);
}

QString b302Bestand(const QString& ob)
{
    return mit(kopf("B", ob),
               {{32, 34, s("EUR")}, {35, 46, kJahr}, {47, 49, s("111")}, {50, 60, nullen(11)}, {61, 66, s("010111")},
                {67, 77, s("00001000000")}, {78, 87, s("0000050000")}, {98, 103, s("311211")}, {104, 114, s("00001800000")},
                {115, 124, s("0000108000")}, {170, 170, s("1")}},
               1024, "B");
}

QString b302Gas(const QString& ob)
{
    return mit(kopf("B", ob), {{32, 34, s("EUR")}, {35, 46, kJahr}, {47, 49, s("133")}, {170, 170, s("1")}}, 1024, "B");
}

QString k302(const QString& ob, const char* code, const QString& text, const char* datum, const QString& menge,
             const char* brutto, const char* netto, const char* hd, const QString& hdBetrag)
{
    return mit(kopf("K", ob),
               {{32, 34, s(code)}, {35, 59, pad(text, 25)}, {60, 60, s("E")}, {61, 66, s(datum)}, {67, 77, menge},
                {78, 87, s(brutto)}, {88, 97, s(netto)}, {98, 99, s(hd)}, {100, 109, hdBetrag}, {110, 110, s("1")}},
               1024, "K");
}

QString m302(const QString& ob, const char* nutzer, const char* zeitraum, const QString& name, const QString& strasse,
             const char* plz, const QString& ort, const char* mwst, const char* qm, const char* qmw, const char* leerstand,
             const char* nwg)
{
    return mit(kopf("M", ob),
               {{32, 51, pad(s(nutzer), 20)}, {52, 52, s("1")}, {53, 87, pad(name, 35)}, {193, 227, pad(strasse, 35)},
                {231, 240, pad(s(plz), 10)}, {241, 275, pad(ort, 35)}, {499, 510, s(zeitraum)}, {511, 511, s(mwst)},
                {512, 512, s("0")}, {513, 522, s(qm)}, {543, 552, s(qmw)}, {1167, 1167, s(leerstand)}, {1168, 1168, s(nwg)}},
               2048, "M");
}

QString l302(const QString& ob, const char* mwst)
{
    return mit(kopf("L", ob),
               {{32, 32, s(mwst)}, {116, 127, kJahr}, {143, 143, s("0")}, {147, 147, s("0")}, {148, 150, s("EUR")}}, 2048, "L");
}

// Two houses: a rental house with oil in stock, a delivery, a side cost and its
// reversal, a change of tenant on 30.06., a vacancy and a tenant with a user-change
// fee; an owners' association with gas, a posting with a household part and one
// owner with VAT shown.
class ExportGoldenTest : public AustauschMitMietshausTest {
protected:
    void SetUp() override
    {
        AustauschMitMietshausTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(2, 1);
        auto x = [&](const char* sql) { db().execute(s(sql)); };
        x("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) values ('1111111110001', 1234, 1, 1, 'Hausweg 1', '12345 Hausort')");
        x("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) values ('1111111110002', 1234, 1, 2, 'Hausweg 1', '12345 Hausort')");
        x("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) values ('2222222220001', 1234, 2, 1, 'Gartenweg 3', '23456 Gartenstadt')");
        x("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, ANFANGSDATUM, ANFANGSBESTAND, "
          "ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG) values ('111111111', 1, '2011-01-01', '2011-12-31', '€', 11, '2011-01-01', "
          "1000, 500, '2011-12-31', 1800, 1080)");
        x("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, ANFANGSDATUM, ENDDATUM) "
          "values ('222222222', 2, '2011-01-01', '2011-12-31', '€', 33, '2011-01-01', '2011-12-31')");
        const char* kosten[] = {
            "1, 19, 'Heizöl', '2011-03-15', 600.00, 1000, 95.80, 0, 0",
            "1, 29, 'Wartung', '2011-08-01', -119.00, null, -19.00, 0, 0",
            "1, 29, 'Wartung', '2011-04-01', 119.00, null, 19.00, 0, 0",
            "2, 19, 'Gas', '2011-12-31', 900.00, 12000, 143.70, 0, 0",
            "2, 29, 'Hausmeister', '2011-05-01', 500.00, null, null, 1, 80.00",
        };
        for (const char* k : kosten)
            db().execute(s("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, RECHNUNGSDATUM, BETRAG, MENGE, MWST, "
                           "HDART, HDBETRAG, KENNZEICHEN, WAEHRUNG, IHEIZEXT, KONTOSTR) values (next value for HK_KOSTEN_ID_GEN, %1, "
                           "' ', '€', 10, '40000')")
                             .arg(s(k)));
        // The new tenant's own address and user-change fee, found through the share row.
        x("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG')");
        x("update BEWOHNER set BSTR='Neuweg 2', BPLZORT='54321 Neustadt', BNWG='J' where ONR=1 and KNR=100100");
        const QString neu = wert(s("select ID from ANTEILE where ONR=1 and KNR=100100")).toString();
        const char* wohn[] = {
            "1, 1, '2011-01-01', '2011-06-30', null, '001001.00', 'Alt', 'Anna', 70, 35, 'N'",
            "1, 1, '2011-07-01', '2011-12-31', :NEU, '001001.01', 'Neu', 'Bernd', 70, 35, 'N'",
            "1, 2, '2011-01-01', '2011-12-31', null, '001002.00', 'Leerstand', null, 50, 25, 'N'",
            "2, 1, '2011-01-01', '2011-12-31', null, '002001.00', 'Eigner', 'Paul', 80, 80, 'J'",
        };
        for (const char* w : wohn) {
            const QString sql = s("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NAME, VNAME, QM, QMWARMW, "
                                  "MWSTAUSW) values (%1)").arg(s(w));
            db().execute(sql, sql.contains(s(":NEU")) ? SqlParams{{s("NEU"), neu}} : SqlParams{});
        }
        db().commitRetaining();
    }
    QStringList erwartetBK21() const
    {
        const QString o1 = s("111111111"), o2 = s("222222222");
        return {b1Bestand21(o1),
                b2(),
                k21(o1, s("Heizöl"), "19", "150311", "00001000000", "000060000", "000009580", " "),
                k21(o1, s("Wartung"), "29", "010411", "00000000000", "000011900", "000001900", " "),
                k21(o1, s("Wartung"), "29", "010811", "00000000000", "000011900", "000001900", "A"),
                b1Gas21(o2),
                b2(),
                k21(o2, s("Gas"), "19", "311211", "00012000000", "000090000", "000014370", " "),
                k21(o2, s("Hausmeister"), "29", "010511", "00000000000", "000050000", "000000000", " ")};
    }
    QStringList erwartetML21() const
    {
        QStringList out;
        out << m21(s("1111111110001"), "001001.00", "010111300611", s("Alt Anna"), s("12345Hausort"), s("Hausweg 1"), "007000", "003500", "0");
        out << m21(s("1111111110001"), "001001.01", "010711311211", s("Neu Bernd"), s("54321Neustadt"), s("Neuweg 2"), "007000", "003500", "0");
        out << m21(s("1111111110002"), "001002.00", "010111311211", s("Leerstand"), s("12345Hausort"), s("Hausweg 1"), "005000", "002500", "0");
        out << l21(s("111111111"));
        out << m21(s("2222222220001"), "002001.00", "010111311211", s("Eigner Paul"), s("23456Gartenstadt"), s("Gartenweg 3"), "008000", "008000", "1");
        out << l21(s("222222222"));
        return out;
    }
    QStringList erwartetBK302() const
    {
        const QString o1 = s("1111111110000"), o2 = s("2222222220000");
        return {b302Bestand(o1),
                k302(o1, "201", s("Lieferung / Rechnung"), "150311", s("00001000000"), "0000060000", "0000050420", "00", leer(10)),
                k302(o1, "228", s("Wartung"), "010411", leer(11), "0000011900", "0000010000", "00", leer(10)),
                k302(o1, "228", s("Wartung"), "010811", leer(11), "-000011900", "-000010000", "00", leer(10)),
                b302Gas(o2),
                k302(o2, "201", s("Lieferung / Rechnung"), "311211", s("00012000000"), "0000090000", "0000075630", "00", leer(10)),
                k302(o2, "228", s("Hausmeister"), "010511", leer(11), "0000050000", "0000050000", "11", s("0000008000"))};
    }
    QStringList erwartetML302() const
    {
        return {m302(s("1111111110001"), "001001.00", "010111300611", s("Alt Anna"), s("Hausweg 1"), "12345", s("Hausort"), "0",
                     "0000007000", "0000003500", "0", "0"),
                m302(s("1111111110001"), "001001.01", "010711311211", s("Neu Bernd"), s("Neuweg 2"), "54321", s("Neustadt"), "0",
                     "0000007000", "0000003500", "0", "1"),
                m302(s("1111111110002"), "001002.00", "010111311211", s("Leerstand"), s("Hausweg 1"), "12345", s("Hausort"), "0",
                     "0000005000", "0000002500", "1", "0"),
                l302(s("1111111110000"), "3"),
                m302(s("2222222220001"), "002001.00", "010111311211", s("Eigner Paul"), s("Gartenweg 3"), "23456", s("Gartenstadt"),
                     "2", "0000008000", "0000008000", "0", "0"),
                l302(s("2222222220000"), "5")};
    }
    // The module's two files in the edition, written as "3. Daten speichern" writes them.
    std::pair<QByteArray, QByteArray> exportieren(bool neu)
    {
        Vars->DveximNeuStd = neu;
        Exportsaetze e(db());
        EXPECT_TRUE(e.erstellen({1, 2})) << e.fehler().toStdString();
        QTemporaryDir d;
        EXPECT_EQ(ArgeDatei::schreiben(d.filePath(s("BK")), e.bk()), ArgeDatei::Ergebnis::Geschrieben);
        EXPECT_EQ(ArgeDatei::schreiben(d.filePath(s("ML")), e.ml()), ArgeDatei::Ergebnis::Geschrieben);
        QFile bk(d.filePath(s("BK"))), ml(d.filePath(s("ML")));
        EXPECT_TRUE(bk.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ml.open(QIODevice::ReadOnly));
        return {bk.readAll(), ml.readAll()};
    }
    static QByteArray gespeichert(const char* name)
    {
        QFile f(testdataDir() + s("/arge/") + s(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    }
    // First differing line, for a readable failure.
    static std::string unterschied(const QByteArray& a, const QByteArray& b)
    {
        const auto za = a.split('\n'), zb = b.split('\n');
        for (qsizetype i = 0; i < std::max(za.size(), zb.size()); ++i)
            if (za.value(i) != zb.value(i))
                return "line " + std::to_string(i + 1) + ":\n  " + za.value(i).toStdString() + "\n  " + zb.value(i).toStdString();
        return {};
    }
};

TEST_F(ExportGoldenTest, TheExportEqualsTheAssembledFilesInBothEditions)
{
    struct Fall {
        bool neu;
        const char* bkName;
        const char* mlName;
        QStringList bk, ml;
    };
    const Fall faelle[] = {{false, "ZAVORO", "DTTECE", erwartetBK21(), erwartetML21()},
                           {true, "DTK302_golden.DAT", "DTM302_golden.DAT", erwartetBK302(), erwartetML302()}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bkName);
        // The kept files are the assembled ones.
        const QByteArray bk = datei(f.bk), ml = datei(f.ml);
        EXPECT_EQ(gespeichert(f.bkName), bk);
        EXPECT_EQ(gespeichert(f.mlName), ml);
        const auto [modulBK, modulML] = exportieren(f.neu);
        EXPECT_EQ(modulBK, bk) << unterschied(modulBK, bk);
        EXPECT_EQ(modulML, ml) << unterschied(modulML, ml);
        // B/K and M/L stay apart; every line has its length and CR LF, the last too.
        const int laenge = f.neu ? 1024 : 128;
        for (const QByteArray& z : modulBK.split('\n').mid(0, modulBK.count('\n'))) {
            EXPECT_EQ(z.size(), laenge + 1);
            EXPECT_TRUE(z.endsWith('\r'));
        }
        EXPECT_TRUE(modulML.endsWith("\r\n"));
        EXPECT_FALSE(modulBK.contains(f.neu ? "M03.02" : "M1\r"));
        if (!f.neu) {
            const auto z = modulML.split('\n');
            EXPECT_TRUE(z[0].endsWith("M1\r") && z[1].endsWith("M2\r") && z[2].endsWith("M3\r"));
        }
    }
}

}
}

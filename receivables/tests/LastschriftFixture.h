#pragma once
#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/Lastschriften.h"

#include <QDir>
#include <QTemporaryDir>
#include <vector>

namespace domv::test {

// Two houses whose direct debits go to two collecting accounts of one bank code
// (Commerzbank 370 400 44), tenants and an owner paying by direct debit with
// complete SEPA mandates, and debit positions as the debit postings write them.
class LastschriftTest : public ReceivablesTest {
protected:
    QTemporaryDir ziel;
    const QDate heute = QDate::currentDate();
    const QDate monatsErster = QDate(heute.year(), heute.month(), 1);

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(1, QStringLiteral("Lindenhof"));
        haus(2, QStringLiteral("Birkenweg"));
        zahlerBank(1, QStringLiteral("WEG Lindenhof"), QStringLiteral("Commerzbank Köln"), QStringLiteral("370 400 44"),
                   QStringLiteral("532013000"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE89370400440532013000"));
        zahlerBank(2, QStringLiteral("WEG Birkenweg"), QStringLiteral("Commerzbank Bonn"), QStringLiteral("37040044"),
                   QStringLiteral("532013001"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE62370400440532013001"));
        for (int h : {1, 2}) {
            konto(h, 1800, QStringLiteral("Bank"), 20, {{QStringLiteral("BANKNR"), h}});
            db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:H, :H, 1800)"), {{QStringLiteral("H"), h}});
            db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=:H, SEPA_CI='DE98ZZZ09999999999' where ONR=:H"),
                         {{QStringLiteral("H"), h}});
        }
        mieter(1, 100100, QStringLiteral("Jörg"), QStringLiteral("Maier"), "50050000", "9876543210", "DE21500500009876543210",
               "HELADEFFXXX");
        mieter(1, 100200, QStringLiteral("Anna"), QStringLiteral("Schulz"), "10000000", "12345", "DE54100000000000012345",
               "MARKDEF1100");
        mieter(1, 100300, QStringLiteral("Emil"), QStringLiteral("Özdemir"), "37050198", "999", "DE43370501980000000999",
               "COLSDE33XXX");
        mieter(2, 100100, QStringLiteral("Hans"), QStringLiteral("Hof"), "50010517", "4711", "DE94500105170000004711",
               "INGDDEFFXXX");
        eigentuemer(1, 200100, 7,
                    {{QStringLiteral("EVNAME"), QStringLiteral("Erna")}, {QStringLiteral("ENAME"), QStringLiteral("Ernst")},
                     {QStringLiteral("EBLZ"), QStringLiteral("37050198")}, {QStringLiteral("EKONTO"), QStringLiteral("1000")},
                     {QStringLiteral("EIBAN"), QStringLiteral("DE16370501980000001000")},
                     {QStringLiteral("EBIC"), QStringLiteral("COLSDE33XXX")},
                     {QStringLiteral("SEPA_MAN_NR"), QStringLiteral("M-E-1")},
                     {QStringLiteral("SEPA_MAN_DAT"), QDate(2013, 10, 1)}, {QStringLiteral("SEPA_MAN_ART"), 1}});
        db().execute(QStringLiteral("update EIGENTUEMER set ELASTJA='J' where ONR=1 and KNR=200100"));
        db().commitRetaining();
    }

    void mieter(int onr, int knr, const QString& vorname, const QString& name, const char* blz, const char* konto,
                const char* iban, const char* bic)
    {
        bewohner(onr, knr, {{QStringLiteral("BVNAME"), vorname}, {QStringLiteral("BNAME"), name},
                            {QStringLiteral("BLASTJA"), QStringLiteral("J")}, {QStringLiteral("BBLZ"), QString::fromLatin1(blz)},
                            {QStringLiteral("BKONTO"), QString::fromLatin1(konto)}, {QStringLiteral("BIBAN"), QString::fromLatin1(iban)},
                            {QStringLiteral("BBIC"), QString::fromLatin1(bic)}, {QStringLiteral("BBANK"), QStringLiteral("Bank")},
                            {QStringLiteral("SEPA_MAN_NR"), QStringLiteral("M-%1-%2").arg(onr).arg(knr)},
                            {QStringLiteral("SEPA_MAN_DAT"), QDate(2013, 10, 1)}, {QStringLiteral("SEPA_MAN_ART"), 1}});
    }

    // A debit position as the debit postings write it for a debtor paying by
    // direct debit; several parts make a split position. Returns its BNR.
    int lastschrift(int onr, int knr, const std::vector<double>& teile, const QDate& datum, const QString& text,
                    const QVariant& lastErzeugt = 0)
    {
        double summe = 0.0;
        for (double t : teile)
            summe += t;
        const bool split = teile.size() > 1;
        int kopf = 0;
        for (size_t i = 0; i < teile.size(); ++i) {
            const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
            if (i == 0) {
                kopf = bnr;
                if (split)
                    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, :S, :S)"),
                                 {{QStringLiteral("B"), bnr}, {QStringLiteral("S"), summe}});
            }
            db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, "
                                        "OPBETRAG, OPNR, SPLITNR, TEXT, LASTERZEUGT) values (:B, :O, :O, :K, :KH, :D, :D, :BT, "
                                        ":BT, :OP, :SP, :T, :L)"),
                         {{QStringLiteral("B"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr},
                          {QStringLiteral("KH"), 60000 + 10 * int(i)}, {QStringLiteral("D"), datum},
                          {QStringLiteral("BT"), teile[i]}, {QStringLiteral("OP"), kopf},
                          {QStringLiteral("SP"), split ? QVariant(kopf) : QVariant()}, {QStringLiteral("T"), text},
                          {QStringLiteral("L"), lastErzeugt}});
        }
        return kopf;
    }

    QString ordner() const { return ziel.path() + u'/'; }
    QStringList dateien() const { return QDir(ziel.path()).entryList(QDir::Files); }
    QByteArray lesen(const QString& name) const
    {
        QFile f(ziel.path() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<Lastschriften::Lastschrift> alle(const QString& blz = QStringLiteral("37040044"))
    {
        return Lastschriften::laden(db(), heute, blz, -1, true);
    }
    QVariant feld(int bnr, const char* spalte)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR=:B").arg(QLatin1String(spalte)), {{QStringLiteral("B"), bnr}});
    }
};

// A debit of house 12's tenant "Hans Müller" to the Swiss account of a
// management firm (participant number, reference base and IBAN) in Zürich.
inline Lastschriften::Lastschrift schweizerLastschrift(double betrag)
{
    Lastschriften::Lastschrift l;
    l.onr = 12;
    l.kstrHaben = QStringLiteral("B.001.00");
    l.bankNr = 1;
    l.betrag = betrag;
    l.ageber = QStringLiteral("Verwaltung Muster AG");
    l.ageberBank = QStringLiteral("PostFinance");
    l.ageberStr = QStringLiteral("Bahnhofstrasse 1");
    l.ageberPlzOrt = QStringLiteral("8001 Zürich");
    l.ageberBlz = QStringLiteral("01-162-8");
    l.ageberKonto = QStringLiteral("12 00000 00000 23447 89432 1689");
    l.ageberIban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    l.empf = QStringLiteral("Hans Müller");
    l.empfStr = QStringLiteral("Seeweg 4a");
    l.empfPlzOrt = QStringLiteral("8002 Zürich");
    l.vzweck1 = QStringLiteral("Miete März");
    return l;
}

}

#pragma once
#include "core/TVars.h"
#include "core/testing/TestSupport.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <QDate>
#include <QString>

namespace domv::test {

// Result records of the billing company, built field by field from the record tables
// of each kind (positions counted from 1), without the program's reader.
struct Ergebnissatz {
    QString kunde = QStringLiteral("0004711");
    QString kunde302 = QStringLiteral("0000004711");
    QString ob = QStringLiteral("1234567890005");
    QString datum = QStringLiteral("300611");
    QString nutzer = QStringLiteral("001005.00");
    QString brutto = QStringLiteral("000010000");
    QString netto = QStringLiteral("0000008403");
    QString mwst = QStringLiteral("000001597");
    QString verbrauch = QStringLiteral("000012500");
    QString code = QStringLiteral("230");
    QString waehrung = QStringLiteral("E");
    QString waehrung302 = QStringLiteral("EUR");
    QString version = QStringLiteral("03.02");
    QString art = QStringLiteral("D");

    static void setze(QString& z, int von, const QString& f) { z.replace(von - 1, f.size(), f); }
    static QString feld(const QString& f, int breite) { return f.leftJustified(breite, u' ', true); }
    // A number field: zero-filled on the left to its width.
    static QString zahl(const QString& f, int breite) { return f.size() < breite ? f.rightJustified(breite, u'0') : f.left(breite); }

    // D record of edition 2.1 (128 characters).
    QString d21(int laenge = 128) const
    {
        QString z(laenge, u' ');
        setze(z, 1, art);
        setze(z, 2, feld(kunde, 7));
        setze(z, 9, feld(ob, 13));
        setze(z, 22, feld(datum, 6));
        setze(z, 28, feld(nutzer, 20));
        setze(z, 48, zahl(brutto, 9));
        setze(z, 117, zahl(mwst, 9));
        setze(z, 126, feld(waehrung, 1));
        return z;
    }
    // D record of edition 3.02 (1024 characters).
    QString d302(int laenge = 1024) const
    {
        QString z(laenge, u' ');
        setze(z, 1, art);
        setze(z, 2, feld(version, 5));
        setze(z, 7, feld(kunde302, 10));
        setze(z, 19, feld(ob, 13));
        setze(z, 32, feld(nutzer, 20));
        setze(z, 52, feld(datum, 6));
        setze(z, 58, zahl(brutto, 10));
        setze(z, 68, zahl(netto, 10));
        setze(z, 148, feld(code, 3));
        setze(z, 201, feld(waehrung302, 3));
        return z.left(laenge);
    }
    // W record of edition 2.1 (128 characters).
    QString w21(int laenge = 128) const
    {
        QString z(laenge, u' ');
        setze(z, 1, art);
        setze(z, 2, feld(kunde, 7));
        setze(z, 12, feld(ob, 13));
        setze(z, 25, feld(datum, 6));
        setze(z, 31, feld(nutzer, 20));
        setze(z, 51, zahl(brutto, 11));
        setze(z, 98, zahl(mwst, 7));
        setze(z, 105, zahl(verbrauch, 9));
        setze(z, 125, feld(waehrung, 1));
        return z;
    }
};

// House 1 "Lindenhof" as the export left it: unit 5 with a change of tenant on 30.06.2011
// (user numbers 001005.00 and 001005.01), unit 7 with one tenant for the year (001007.00),
// their share rows 501, 502 and 701 and a former tenant's row 509 holding 80,00 in key 12;
// key 12 "Heizkosten" and 13 "Wasser" are the house's fixed-amount keys.
class ImportFixture : public AelteresAustauschTest {
protected:
    void SetUp() override
    {
        AelteresAustauschTest::SetUp();
        if (HasFatalFailure())
            return;
        Vars->AlleObjekte = 1;
        importHaus(1, 0);
    }
    void importHaus(int onr, int bsonst)
    {
        haus(onr, bsonst);
        db().execute(QStringLiteral("update BUSCHLU set ART = 1 where ONR = :ONR"), {{QStringLiteral("ONR"), onr}});
        db().execute(QStringLiteral("update EUSCHLU set ART = 1 where ONR = :ONR"), {{QStringLiteral("ONR"), onr}});
        festbetrag(onr, 12, QStringLiteral("Heizkosten"));
        festbetrag(onr, 13, QStringLiteral("Wasser"));
        festbetrag(onr, 62, QStringLiteral("Heizkosten Eig"));
        for (int enr : {5, 7})
            db().execute(QStringLiteral("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, NUTZERNR, OBEZ) "
                                        "values (:OB, 4711, :ONR, :ENR, :NR, 'Lindenhof')"),
                         {{QStringLiteral("OB"), QStringLiteral("12345678%1%2").arg(onr).arg(enr, 4, 10, QChar(u'0'))},
                          {QStringLiteral("ONR"), onr},
                          {QStringLiteral("ENR"), enr},
                          {QStringLiteral("NR"), QStringLiteral("%1%2").arg(onr, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'))}});
        db().execute(QStringLiteral("update or insert into UMLAGE (ONR) values (:ONR) matching (ONR)"), {{QStringLiteral("ONR"), onr}});
        const int b = onr * 1000;
        wohnzeit(onr, 5, QDate(2011, 1, 1), QDate(2011, 6, 30), b + 501, QStringLiteral(".00"), QStringLiteral("Müller"), QStringLiteral("Hans"));
        wohnzeit(onr, 5, QDate(2011, 7, 1), QDate(2011, 12, 31), b + 502, QStringLiteral(".01"), QStringLiteral("Schmidt"), QStringLiteral("Eva"));
        wohnzeit(onr, 7, QDate(2011, 1, 1), QDate(2011, 12, 31), b + 701, QStringLiteral(".00"), QStringLiteral("Weber"), QStringLiteral("Karl"));
        anteil(onr, 100500, b + 501);
        anteil(onr, 100501, b + 502);
        anteil(onr, 100700, b + 701);
        anteil(onr, 100509, b + 509, 80);
        db().commitRetaining();
    }
    void festbetrag(int onr, int nr, const QString& bez)
    {
        db().execute(QStringLiteral("update %1 set ART = 3, BEZ = :BEZ where ONR = :ONR and NR = :NR")
                         .arg(nr <= 49 ? QStringLiteral("BUSCHLU") : QStringLiteral("EUSCHLU")),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}, {QStringLiteral("BEZ"), bez}});
    }
    void wohnzeit(int onr, int enr, QDate von, QDate bis, int id, const QString& index, const QString& name, const QString& vname)
    {
        db().execute(QStringLiteral("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NUTZERNR, EBEZ, NAME, VNAME) "
                                    "values (:ONR, :ENR, :VON, :BIS, :ID, :U, :NR, :EBEZ, :NAME, :VNAME)"),
                     {{QStringLiteral("ONR"), onr},
                      {QStringLiteral("ENR"), enr},
                      {QStringLiteral("VON"), von},
                      {QStringLiteral("BIS"), bis},
                      {QStringLiteral("ID"), QString::number(id)},
                      {QStringLiteral("U"), nutzer(onr, enr) + index},
                      {QStringLiteral("NR"), nutzer(onr, enr)},
                      {QStringLiteral("EBEZ"), enr == 5 ? QStringLiteral("EG links") : QStringLiteral("OG rechts")},
                      {QStringLiteral("NAME"), name},
                      {QStringLiteral("VNAME"), vname}});
    }
    void anteil(int onr, int knr, int id, double s12 = 0)
    {
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, ID, S12) values (:ONR, :KNR, :ID, :S) matching (ONR, KNR)"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("ID"), id}, {QStringLiteral("S"), s12}});
    }
    static QString nutzer(int onr, int enr)
    {
        return QStringLiteral("%1%2").arg(onr, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'));
    }
    double anteilWert(int onr, int knr, int k)
    {
        return wert(QStringLiteral("select S%1 from ANTEILE where ONR = :ONR and KNR = :KNR").arg(k),
                    {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
            .toDouble();
    }
};

}

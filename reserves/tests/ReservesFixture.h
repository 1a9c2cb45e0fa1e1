#pragma once
#include "accounting/tests/AccountingFixture.h"

#include <QApplication>
#include <QDialog>
#include <functional>

namespace domv::test {

// Shows a dialog as a modal call would, runs the user's steps and returns its result.
inline int bedienen(QDialog& d, const std::function<void()>& schritte)
{
    d.setResult(0);
    d.show();
    QApplication::processEvents();
    schritte();
    if (d.isVisible())
        d.reject();
    return d.result();
}

// An owners' association house 5 "Lindenhof" with its default reserve position
// (60110: allocation 30000, withdrawal 30100, liability 840, marked), a second
// allocation, withdrawal and liability account, an expense account and a bank.
class ReservesTest : public AccountingTest {
protected:
    static constexpr int kHaus = 5;
    int pos1 = 0; // the default position

    void SetUp() override
    {
        AccountingTest::SetUp();
        AktObjektArt = 1;
        haus(kHaus, QStringLiteral("Lindenhof"), 1);
        Vars->AktONR = kHaus;
        Vars->AktHausText = QStringLiteral("005 -> Lindenhof, Lindenstraße 1");
        pos1 = value(QStringLiteral("select NR from RUECKPOS where ONR = 5")).toInt();
        konto(kHaus, 30000, QStringLiteral("Zuführung Rücklagen"), 1, {{QStringLiteral("RLPOS"), pos1}});
        konto(kHaus, 30100, QStringLiteral("Entnahme Rücklagen"), 19, {{QStringLiteral("RLPOS"), pos1}});
        konto(kHaus, 840, QStringLiteral("Rücklagen Lindenhof"), 27, {{QStringLiteral("RLPOS"), pos1}});
        konto(kHaus, 30010, QStringLiteral("Zuführung Rücklage Dach"), 1);
        konto(kHaus, 30110, QStringLiteral("Entnahme Rücklage Dach"), 19);
        konto(kHaus, 841, QStringLiteral("Rücklage Dach"), 27);
        konto(kHaus, 4000, QStringLiteral("Hausmeister"), 1);
        bank(1, kHaus, 1800, 0, QStringLiteral("Girokonto"));
        db().commitRetaining();
    }

    // An owner of unit 1 of the house with the share on key 50; an invalid date leaves
    // the start or end open.
    void eigentuemer(int knr, const QString& name, double anteil, const QVariant& beginn = {}, const QVariant& ende = {})
    {
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (5, :K, :S, :N, 62, 'N', 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("S"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EZBEGINN, EZENDE) values (5, :K, 1, :B, :EN) "
                                    "matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("B"), beginn}, {QStringLiteral("EN"), ende}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S50) values (5, :K, :A) matching (ONR, KNR)"),
                     {{QStringLiteral("A"), anteil}, {QStringLiteral("K"), knr}});
    }
    // The balance of the bank's ledger account 1800 in the house.
    double bankSaldo()
    {
        return value(QStringLiteral("select coalesce(sum(iif(KSOLL = 1800, BETRAG, 0)) - sum(iif(KHABEN = 1800, BETRAG, 0)), 0) "
                                    "from BUCHUNG where ONRSOLL = 5 and (KSOLL = 1800 or KHABEN = 1800)"))
            .toDouble();
    }
    // A payment received on an owner's account for a payment kind (110: reserves, 15: house money, 17: special levy).
    void zahlung(int knr, int art, double betrag, const QDate& d = QDate(2013, 6, 1))
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT) "
                                    "values (:B, 5, 1800, 5, :K, :D, :D, :BT, :A, 0, 'Zahlung')"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("D"), d}, {QStringLiteral("BT"), betrag},
                      {QStringLiteral("A"), art}});
    }
    // A debit position of a payment kind on an owner's account.
    void sollstellung(int knr, int art, double betrag, const QDate& d = QDate(2013, 1, 1))
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, ARTHABEN, DATUM, WDATUM, BETRAG, OPNR, OPBETRAG, GN, TEXT) "
                                    "values (:B, 5, :K, 5, :KH, :A, :D, :D, :BT, :B, :BT, 0, 'Sollstellung')"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("KH"), art >= 100 ? 60000 + art : 60100},
                      {QStringLiteral("A"), art}, {QStringLiteral("D"), d}, {QStringLiteral("BT"), betrag}});
    }
    int anzahl(const QString& tabelleUndBedingung)
    {
        return value(QStringLiteral("select count(*) from ") + tabelleUndBedingung).toInt();
    }
    // The mark of an account of the house, -1 none.
    int rlpos(int knr)
    {
        const QVariant v = value(QStringLiteral("select RLPOS from KONTEN where ONR = 5 and KNR = :K"), {{QStringLiteral("K"), knr}});
        return v.isNull() || !v.isValid() ? -1 : v.toInt();
    }
    // A stock account of a position, as the list's editor writes it.
    void bestandskonto(int rueckpos, int knr, const QString& bez)
    {
        db().execute(QStringLiteral("insert into RUECKBKT (ONR, RUECKPOS, KNR, BEZ, ANFSTAND, ZUF, ENTN, ENDSTAND) "
                                    "values (5, :P, :K, :B, 0, 0, 0, 0)"),
                     {{QStringLiteral("P"), rueckpos}, {QStringLiteral("K"), knr}, {QStringLiteral("B"), bez}});
    }
};

}

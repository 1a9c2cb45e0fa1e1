#pragma once
#include "accounting/tests/AccountingFixture.h"

#include <QDate>

namespace domv::test {

// A house with a year of bookings (2024): rent debited monthly and paid for
// eleven months into the bank, the service charge of an owner, expenses at 19 %
// and 7 % paid from the bank, a supplier item paid in November and one left
// open in December, a direct receipt and a deposit on 31 December.
class AbrechnungsTest : public AccountingTest {
protected:
    static constexpr int kHaus = 1;
    static constexpr int kBank = 1800;
    static constexpr int kMieter = 100100;
    static constexpr int kEigentuemer = 200100;
    static constexpr int kMiete = 60000;      // class 10, made with the house
    static constexpr int kHausgeld = 60100;   // class 15, made with the house
    static constexpr int kHausmeister = 4000; // 19 %, VAT share 100 %
    static constexpr int kWasser = 4100;      // 7 %, VAT share of the house (50 %)
    static constexpr int kVerwaltung = 4200;  // owner side, no VAT
    static constexpr int kSonstige = 5000;    // class 19
    static constexpr int kDarlehen = 2700;    // class 27
    static constexpr int kLieferant = 70001;

    // The figures the fixture books, as a person would add them up.
    static constexpr double kMieteSoll = 12 * 500.0;
    static constexpr double kMieteIst = 11 * 500.0;
    static constexpr double kHausgeldSoll = 12 * 200.0;
    static constexpr double kHausgeldIst = 12 * 200.0;
    static constexpr double kSonstigeEin = 50.0 + 80.0;
    static constexpr double kHausmeisterBar = 119.0 + 238.0;
    static constexpr double kRechnungBezahlt = 595.0;
    static constexpr double kRechnungOffen = 357.0;
    static constexpr double kWasserBar = 107.0;
    static constexpr double kVerwaltungBar = 300.0;

    int buchen(int onrSoll, int kSoll, int onrHaben, int kHaben, double betrag, const QDate& datum, const QVariant& mwst = {},
               const SqlParams& extra = {}, const QString& text = QStringLiteral("Buchung"))
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        QString cols = QStringLiteral("BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, BELEGNR");
        QString vals = QStringLiteral(":B, :OS, :OH, :KS, :KH, :D, :D, :BT, :M, :T, :BEL");
        SqlParams p{{QStringLiteral("B"), bnr},     {QStringLiteral("OS"), onrSoll}, {QStringLiteral("OH"), onrHaben},
                    {QStringLiteral("KS"), kSoll},  {QStringLiteral("KH"), kHaben},  {QStringLiteral("BT"), betrag},
                    {QStringLiteral("D"), datum},   {QStringLiteral("M"), mwst},     {QStringLiteral("T"), text},
                    {QStringLiteral("BEL"), bnr % 1000}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            cols += u',' + it.key();
            vals += QStringLiteral(",:") + it.key();
            p.insert(it.key(), it.value());
        }
        db().execute(QStringLiteral("insert into BUCHUNG (%1) values (%2)").arg(cols, vals), p);
        return bnr;
    }
    // A debit position of a person account and its payment into the bank.
    int sollstellung(int knr, int konto, double betrag, const QDate& d)
    {
        return buchen(kHaus, knr, kHaus, konto, betrag, d, {}, {}, QStringLiteral("Sollstellung"));
    }
    void zahlung(int knr, int konto, int op, double betrag, const QDate& d)
    {
        buchen(kHaus, kBank, kHaus, knr, betrag, d, {}, {{QStringLiteral("OPNR"), op}, {QStringLiteral("KNROP"), konto}},
               QStringLiteral("Zahlung"));
    }

    void abrechnungsHaus()
    {
        haus(kHaus, QStringLiteral("Lindenhof"), 2);
        db().execute(QStringLiteral("update OBJEKTE set HUWERT = 50, OPLZORT = '12345 Musterstadt' where ONR = 1"));
        bank(1, kHaus, kBank, 0, QStringLiteral("Sparkasse"));
        konto(kHaus, kMieter, QStringLiteral("Mieter Maier"), 60);
        konto(kHaus, kEigentuemer, QStringLiteral("Eigentümer Ernst"), 62);
        konto(kHaus, kHausmeister, QStringLiteral("Hausmeister"), 1,
              {{QStringLiteral("KBEW"), QStringLiteral("J")}, {QStringLiteral("IFREI1"), 1}});
        konto(kHaus, kWasser, QStringLiteral("Wasser"), 1, {{QStringLiteral("KBEW"), QStringLiteral("J")}, {QStringLiteral("IFREI1"), 2}});
        konto(kHaus, kVerwaltung, QStringLiteral("Verwaltung"), 1,
              {{QStringLiteral("KBEW"), QStringLiteral("N")}, {QStringLiteral("IFREI1"), 0}});
        konto(kHaus, kSonstige, QStringLiteral("Sonstige Einnahmen"), 19, {{QStringLiteral("EA"), 2}});
        konto(kHaus, kDarlehen, QStringLiteral("Darlehen"), 27,
              {{QStringLiteral("BKART"), QStringLiteral("Hypothek")}, {QStringLiteral("BKBEMERKUNG"), QStringLiteral("Bank AG")}});
        konto(0, kLieferant, QStringLiteral("Elektro Blitz"), 71);

        for (int m = 1; m <= 12; ++m) {
            const QDate erster(2024, m, 1);
            const int op = sollstellung(kMieter, kMiete, 500, erster);
            if (m <= 11)
                zahlung(kMieter, kMiete, op, 500, erster.addDays(2));
            const int hg = sollstellung(kEigentuemer, kHausgeld, 200, erster);
            zahlung(kEigentuemer, kHausgeld, hg, 200, erster.addDays(4));
        }
        buchen(kHaus, kHausmeister, kHaus, kBank, 119.0, QDate(2024, 3, 15), 19);
        buchen(kHaus, kHausmeister, kHaus, kBank, 238.0, QDate(2024, 6, 15), 19);
        buchen(kHaus, kWasser, kHaus, kBank, 107.0, QDate(2024, 5, 10), 7);
        buchen(kHaus, kVerwaltung, kHaus, kBank, 300.0, QDate(2024, 7, 1));
        const int rechnung = buchen(kHaus, kHausmeister, 0, kLieferant, 595.0, QDate(2024, 10, 10), 19);
        db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR where BNR = :B"), {{QStringLiteral("B"), rechnung}});
        buchen(0, kLieferant, kHaus, kBank, 595.0, QDate(2024, 11, 5), {}, {{QStringLiteral("OPNR"), rechnung}});
        buchen(kHaus, kHausmeister, 0, kLieferant, 357.0, QDate(2024, 12, 20), 19);
        buchen(kHaus, kBank, kHaus, kSonstige, 50.0, QDate(2024, 8, 1));
        buchen(kHaus, kBank, kHaus, kSonstige, 80.0, QDate(2024, 12, 31));
        // A loan as opening balance (liability: the negative amount against 98000) and a booking of the next year.
        buchen(kHaus, kDarlehen, 0, 98000, -10000.0, QDate(2023, 12, 31));
        buchen(kHaus, kHausmeister, kHaus, kBank, 1000.0, QDate(2025, 1, 2), 19);
        db().commitRetaining();
    }
    // Money into the bank in 2024 and out of it, for the bank's balance.
    static double bankEnde2024()
    {
        return kMieteIst + kHausgeldIst + kSonstigeEin - kHausmeisterBar - kWasserBar - kVerwaltungBar - kRechnungBezahlt;
    }
};

}

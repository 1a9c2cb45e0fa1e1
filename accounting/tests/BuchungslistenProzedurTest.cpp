// The booking lists' procedure builds its rows in one select per case. Over a mix
// of bookings that takes every branch of the row rule it must give the rows, in
// their order, that the rules, written out here over the tables' rows, give.
#include "accounting/tests/BuchungsFixture.h"
#include "accounting/tests/Prozedurregeln.h"
#include "core/testing/TestSupport.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace domv;

namespace {

using Zeilen = std::vector<std::string>; // a row's values joined by " | "

// The rules of the booking lists written out over the tables' rows, to hold the
// installed procedure against; a row has the procedure's columns in their order.
class Buchungslistenregeln {
public:
    explicit Buchungslistenregeln(Database& db)
    {
        test::zeilenLesen(
            db,
            "select BNR, DATUM, WDATUM, ONRSOLL, ONRHABEN, BELEGNR, TEXT, BETRAG, MWST, OPBETRAG, LBNR, SPLITNR, BSTRSOLL, BSTRHABEN, "
            "BANKNRSOLL, BANKNRHABEN, KSOLL, KHABEN, KSTRSOLL, KSTRHABEN, ARTOP, ARTSOLL, ARTHABEN from BUCHUNG order by BNR",
            [&](const QVariantList& z) { buchungen.insert(z[B_BNR].toInt(), z); });
        test::zeilenLesen(db, "select BNR, BETRAG, OPBETRAG from SPLITBUCH",
                          [&](const QVariantList& z) { splits.insert(z[0].toInt(), z); });
        test::zeilenLesen(db, "select ONR, KNR, KNRSTR, KBEZ from KONTEN", [&](const QVariantList& z) {
            konten.insert({z[0].toInt(), z[1].toInt()}, z);
        });
        test::zeilenLesen(db, "select ONR, BANKNR from OBJBANKEN", [&](const QVariantList& z) {
            hausbanken.insert({z[0].toInt(), z[1].toInt()});
        });
        test::zeilenLesen(db,
                          "select L.LBNR, L.DATUM, L.BELEGNR, L.TEXT, L.BETRAG, L.BANKNR, L.ONR, K.KURZBEZ, L.OPBETRAG "
                          "from SLEVBUCH L left join BANKEN K on K.NR = L.BANKNR order by L.LBNR desc",
                          [&](const QVariantList& z) { sammler.append(z); });
    }

    // The procedure's rows for its arguments: the house (-1 all), the first date, the view
    // (2 one row per booking row, 1 split bookings by their total, 0 cash view), the
    // period (0 or none: the list of up to twenty numbers).
    Zeilen liste(int haus, const QDate& ab, const QVariant& anzeige, const QVariant& letzt20, const QVariantList& nummern = {}) const
    {
        const std::optional<int> a = anzeige.isNull() ? std::nullopt : std::optional<int>(anzeige.toInt());
        Zeilen out;
        const auto zeigen = [&](int bnr) {
            if (buchungen.contains(bnr))
                out.push_back(test::zeileAlsText(zeile(buchungen[bnr], a)).toStdString());
        };
        if (letzt20.isNull() || letzt20.toInt() == 0) {
            for (const QVariant& nr : nummern)
                if (!nr.isNull() && nr.toInt() != -1)
                    zeigen(nr.toInt());
            return out;
        }
        // the period's bookings, the newest number first; a view that is none lists nothing
        for (auto it = buchungen.cend(); a && it != buchungen.cbegin();) {
            --it;
            if (imZeitraum(*it, haus, ab, *a))
                zeigen(it.key());
        }
        if (a != 0)
            return out;
        // the cash view adds the collectives not booked yet
        for (const QVariantList& s : sammler) {
            if (s[1].toDate() < ab || !s[8].isNull())
                continue;
            QVariant onr;
            if (haus != -1) {
                if (!(s[6] == haus || hausbanken.contains({haus, s[5].toInt()})))
                    continue;
                onr = haus;
            } else {
                for (const auto& [o, b] : hausbanken)
                    if (b == s[5].toInt() && (onr.isNull() || o > onr.toInt()))
                        onr = o;
                if (onr.isNull())
                    onr = s[6];
            }
            out.push_back(test::zeileAlsText({s[0], s[1], s[1], onr, s[2], QString(), s[3], s[4], QVariant(), s[7], QStringLiteral("SLE"),
                                              QVariant(), s[0]})
                              .toStdString());
        }
        return out;
    }

private:
    enum {
        B_BNR,
        B_DATUM,
        B_WDATUM,
        B_ONRSOLL,
        B_ONRHABEN,
        B_BELEGNR,
        B_TEXT,
        B_BETRAG,
        B_MWST,
        B_OPBETRAG,
        B_LBNR,
        B_SPLITNR,
        B_BSTRSOLL,
        B_BSTRHABEN,
        B_BANKSOLL,
        B_BANKHABEN,
        B_KSOLL,
        B_KHABEN,
        B_KSTRSOLL,
        B_KSTRHABEN,
        B_ARTOP,
        B_ARTSOLL,
        B_ARTHABEN
    };

    // Whether a booking belongs to a period's list: of the house (or every house) from the
    // date on; the bank view only bookings of a bank side that no collective holds; split
    // bookings by a row of their own; amounts of 0 only in the cash view of every house.
    bool imZeitraum(const QVariantList& b, int haus, const QDate& ab, int a) const
    {
        if (b[B_DATUM].toDate() < ab || (haus != -1 && b[B_ONRSOLL].toInt() != haus && b[B_ONRHABEN].toInt() != haus))
            return false;
        if (a == 2)
            return test::nichtNull(b[B_BETRAG]);
        const bool nullErlaubt = haus == -1 && a == 0;
        const auto splitZeile = splits.find(b[B_BNR].toInt());
        const bool betrag = (b[B_SPLITNR].isNull() && (test::nichtNull(b[B_BETRAG]) || nullErlaubt))
            || (splitZeile != splits.end() && (test::nichtNull(splitZeile->at(1)) || nullErlaubt));
        const bool bank = (b[B_ARTSOLL].toInt() == 20 || b[B_ARTHABEN].toInt() == 20) && b[B_LBNR].isNull();
        return betrag && (a == 1 || bank);
    }

    // One side's text: its number text (the account's, else the booking's, else the
    // number) and the account's name.
    QString seite(const QVariantList& b, int onrSpalte, int knrSpalte, int kstrSpalte) const
    {
        const QVariantList k = konten.value({b[onrSpalte].toInt(), b[knrSpalte].toInt()});
        const QVariant knrstr = !k.isEmpty() && !k[2].isNull() ? k[2] : !b[kstrSpalte].isNull() ? b[kstrSpalte] : b[knrSpalte];
        return (test::sqlTrim(knrstr) + u' ' + (k.isEmpty() ? QString() : k[3].toString())).left(120);
    }

    QVariantList zeile(const QVariantList& b, const std::optional<int>& a) const
    {
        const int bnr = b[B_BNR].toInt();
        const QString soll = seite(b, B_ONRSOLL, B_KSOLL, B_KSTRSOLL), haben = seite(b, B_ONRHABEN, B_KHABEN, B_KSTRHABEN);
        const auto nullWennNull = [](const QVariant& onr) { return onr.toInt() == 0 ? QVariant() : onr; };
        QVariant onr = nullWennNull(b[B_ONRSOLL].toInt() == 0 ? b[B_ONRHABEN] : b[B_ONRSOLL]);
        // a later part of an expense paid in parts (ARTOP names its first part)
        bool ausgabeteil = false;
        const QVariant artop = b[B_ARTOP];
        if (b[B_SPLITNR].isNull() && !artop.isNull() && artop.toInt() > 0 && b[B_ARTSOLL].toInt() == 1 && b[B_ARTHABEN].toInt() == 20)
            ausgabeteil = artop.toInt() == bnr || (buchungen.contains(artop.toInt()) && buchungen[artop.toInt()][B_ARTOP] == artop);
        QVariant betrag = b[B_BETRAG], opbetrag = b[B_OPBETRAG];
        QString bemerkung;
        if (!b[B_SPLITNR].isNull()) {
            // the views but the bank view show a split booking by its total
            if (a != 2 && splits.contains(bnr)) {
                betrag = splits[bnr][1];
                opbetrag = splits[bnr][2];
            }
            bemerkung = test::nichtNull(opbetrag) ? QStringLiteral("OP..") : QStringLiteral("..");
        } else if (ausgabeteil) {
            bemerkung = QStringLiteral("..");
        } else if (!opbetrag.isNull()) {
            bemerkung = QStringLiteral("OP");
        }
        QVariant sollText = soll, habenText = haben;
        const QVariant bankSoll = b[B_BANKSOLL], bankHaben = b[B_BANKHABEN];
        if (a == 0) {
            // the cash view reads no open amounts; a bank side shows its bank text alone
            opbetrag = QVariant();
            if (bemerkung != QStringLiteral(".."))
                bemerkung.clear();
            if (!bankSoll.isNull() && !bankHaben.isNull()) {
                sollText = b[B_BSTRSOLL];
                habenText = b[B_BSTRHABEN];
            } else if (!bankSoll.isNull()) {
                habenText = b[B_BSTRSOLL];
                sollText = haben;
                onr = nullWennNull(b[B_ONRHABEN]);
            } else if (!bankHaben.isNull()) {
                habenText = b[B_BSTRHABEN];
                onr = nullWennNull(b[B_ONRSOLL]);
            }
        } else {
            if (!bankSoll.isNull())
                sollText = (soll + u' ' + b[B_BSTRSOLL].toString()).left(120);
            if (!bankHaben.isNull())
                habenText = (haben + u' ' + b[B_BSTRHABEN].toString()).left(120);
        }
        return {bnr,    b[B_DATUM], b[B_WDATUM], onr,       b[B_BELEGNR], sollText, b[B_TEXT],
                betrag, b[B_MWST],  habenText,   bemerkung, opbetrag,     b[B_LBNR]};
    }

    QMap<int, QVariantList> buchungen;
    QMap<int, QVariantList> splits;
    QMap<std::pair<int, int>, QVariantList> konten;
    std::set<std::pair<int, int>> hausbanken;
    QList<QVariantList> sammler;
};

class BuchungslistenProzedurTest : public test::BuchungsTest {
protected:
    void SetUp() override
    {
        BuchungsTest::SetUp();
        if (!db.isConnected())
            return;
        // Houses 1 to 3 with a bank each (bank 7 kept by houses 2 and 3); accounts
        // with and without number text or name; some bookings name accounts that
        // their house has no row for.
        haeuserZweiUndDrei();
        bank(2, 6, 1810, QStringLiteral("Volksbank"));
        bank(3, 7, 1820, QStringLiteral("Postbank"));
        bank(2, 7, 1820, QStringLiteral("Postbank"));
        for (int onr : {0, 1, 2, 3}) {
            for (int knr : {4000, 60000, 100101})
                konto(onr, knr, knr == 4000 ? 1 : knr == 60000 ? 10 : 60);
        }
        db.execute(QStringLiteral("update KONTEN set KNRSTR = null where KNR = 60000 and ONR in (1, 3)"));
        db.execute(QStringLiteral("update KONTEN set KBEZ = null where KNR = 100101 and ONR = 2"));
        // only in house 0: the bookings of the other houses keep its number text
        konto(0, 55555, 10);
        db.execute(QStringLiteral("update KONTEN set KNRSTR = 'Z-55555' where KNR = 55555"));
        // Collective orders: of a bank a house keeps, of its own house, not yet
        // booked (open amount), of a bank no house keeps, before the period.
        const char* sammler[] = {"(1, '2024-05-02', 'Sammler 1', 5, 75, 1, null, 11)", "(2, '2024-05-03', 'Sammler 2', 7, 80, 3, null, 12)",
                                 "(3, '2024-05-04', 'Sammler 3', 6, 85, 2, 85, 13)", "(4, '2024-05-05', 'Sammler 4', 99, 90, 2, null, null)",
                                 "(5, '2023-01-05', 'Sammler 5', 5, 95, 1, null, 14)"};
        for (const char* s : sammler)
            db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, DATUM, TEXT, BANKNR, BETRAG, ONR, OPBETRAG, BELEGNR) values %1")
                           .arg(QLatin1String(s)));
        db.commitRetaining();
    }

    // A deterministic mix: houses 0 to 3 on either side, bank sides with and
    // without their text, accounts with and without a row, amounts of 0, open
    // amounts (none, zero, some), split bookings (first part with its SPLITBUCH
    // row, later parts, a SPLITBUCH row of an unsplit booking), expense parts by
    // ARTOP (first, later, a broken chain), collective members, dates around
    // the periods asked for.
    std::vector<int> buchungenMischen(int anzahl)
    {
        std::mt19937 zufall(1302);
        auto eins = [&](std::initializer_list<int> l) { return *(l.begin() + zufall() % l.size()); };
        auto vielleicht = [&](int teiler, const QVariant& v) { return zufall() % unsigned(teiler) == 0 ? QVariant() : v; };
        Query ins(db, QStringLiteral(
                          "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BANKNRSOLL, BANKNRHABEN, "
                          "DATUM, WDATUM, BETRAG, MWST, TEXT, BELEGNR, OPNR, OPBETRAG, SPLITNR, ARTOP, LBNR, GN) values (:BNR, :OS, :OH, "
                          ":KS, :KH, :AS, :AH, :NS, :NH, :D, :W, :B, :M, :T, :BEL, :OPNR, :OP, :SP, :AO, :LB, 0)"));
        Query split(db, QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:BNR, :B, :OP)"));
        std::vector<int> nummern;
        int bnr = 2000;
        int letzterSplit = -1;
        int ersteAusgabe = -1;
        for (int i = 0; i < anzahl; ++i) {
            ++bnr;
            nummern.push_back(bnr);
            const int hausSoll = int(zufall() % 4);
            const int hausHaben = zufall() % 4 == 0 ? int(zufall() % 4) : hausSoll;
            int ks = eins({4000, 60000, 100101, 1800, 1810, 1820, 55555});
            int kh = eins({4000, 60000, 100101, 1800, 1810, 1820, 55555});
            int artSoll = ks >= 1800 && ks <= 1820 ? 20 : ks == 4000 ? 1 : ks == 100101 ? 60 : 10;
            int artHaben = kh >= 1800 && kh <= 1820 ? 20 : kh == 4000 ? 1 : kh == 100101 ? 60 : 10;
            QVariant artop = vielleicht(2, -1);
            const int art = int(zufall() % 12);
            if (art < 3) { // an expense paid from the bank, alone or in parts
                ks = 4000, artSoll = 1, kh = 1800, artHaben = 20;
                if (art == 0 || ersteAusgabe < 0)
                    ersteAusgabe = bnr;
                artop = art == 2 ? QVariant(bnr - 1) : QVariant(ersteAusgabe);
            }
            const double betrag = zufall() % 9 == 0 ? 0.0 : 5.0 + int(zufall() % 5000) / 10.0;
            QVariant splitNr;
            const int s = int(zufall() % 7);
            if (s == 0 || s == 6) {
                split.bind(QStringLiteral("BNR"), bnr);
                split.bind(QStringLiteral("B"), zufall() % 5 == 0 ? 0.0 : betrag * 2);
                split.bind(QStringLiteral("OP"), eins({0, 1, 2}) == 0 ? QVariant() : zufall() % 2 ? QVariant(0.0) : QVariant(betrag));
                split.exec();
                if (s == 0) {
                    splitNr = bnr;
                    letzterSplit = bnr;
                }
            } else if (s == 1 && letzterSplit > 0) {
                splitNr = letzterSplit;
            }
            const QDate datum = QDate(2024, 3, 1).addDays(int(zufall() % 120));
            // A bank side names its bank, or is left to the account's (none where
            // the house keeps no such account); now and then another side names one.
            auto bankNr = [&](int art) { return art == 20 || zufall() % 10 == 0 ? vielleicht(3, eins({kBank, 6, 7, 99})) : QVariant(); };
            ins.bind(QStringLiteral("BNR"), bnr);
            ins.bind(QStringLiteral("OS"), hausSoll);
            ins.bind(QStringLiteral("OH"), hausHaben);
            ins.bind(QStringLiteral("KS"), ks);
            ins.bind(QStringLiteral("KH"), kh);
            ins.bind(QStringLiteral("AS"), artSoll);
            ins.bind(QStringLiteral("AH"), artHaben);
            ins.bind(QStringLiteral("NS"), bankNr(artSoll));
            ins.bind(QStringLiteral("NH"), bankNr(artHaben));
            ins.bind(QStringLiteral("D"), datum);
            ins.bind(QStringLiteral("W"), vielleicht(5, datum.addDays(2)));
            ins.bind(QStringLiteral("B"), betrag);
            ins.bind(QStringLiteral("M"), zufall() % 3 == 0 ? QVariant(19.0) : QVariant());
            ins.bind(QStringLiteral("T"), vielleicht(7, QStringLiteral("Buchung %1").arg(i)));
            ins.bind(QStringLiteral("BEL"), vielleicht(2, i));
            ins.bind(QStringLiteral("OPNR"), bnr);
            const int op = int(zufall() % 4);
            ins.bind(QStringLiteral("OP"), op == 0 ? QVariant(0.0) : op == 1 ? QVariant(betrag / 2) : QVariant());
            ins.bind(QStringLiteral("SP"), splitNr);
            ins.bind(QStringLiteral("AO"), artop);
            ins.bind(QStringLiteral("LB"), zufall() % 8 == 0 ? QVariant(int(zufall() % 4) + 1) : QVariant());
            ins.exec();
        }
        // The insert rule fills the sides' number and bank texts; some rows lack
        // them, and some carry a bank text without a bank.
        db.execute(QStringLiteral("update BUCHUNG set KSTRSOLL = null where mod(BNR, 5) = 1"));
        db.execute(QStringLiteral("update BUCHUNG set KSTRHABEN = null where mod(BNR, 6) = 2"));
        db.execute(QStringLiteral("update BUCHUNG set BSTRSOLL = null where mod(BNR, 7) = 3"));
        db.execute(QStringLiteral("update BUCHUNG set BSTRHABEN = 'Text ' || BNR where mod(BNR, 4) = 0 and BANKNRHABEN is null"));
        db.commitRetaining();
        return nummern;
    }

    Zeilen zeilen(const QString& sql, const SqlParams& p)
    {
        return test::zeilenAlsText(db, sql, p);
    }
    // The procedure with these arguments against the rules' rows; the first differing row for the message.
    void vergleichen(const QString& args, const SqlParams& p, const Zeilen& erwartet, const std::string& fall, int& gelistet)
    {
        const Zeilen neu = zeilen(QStringLiteral("select * from GET_LAST_BUCHUNG(%1)").arg(args), p);
        std::string unterschied;
        for (size_t i = 0; i < std::max(neu.size(), erwartet.size()) && unterschied.empty(); ++i) {
            const std::string n = i < neu.size() ? neu[i] : "<keine Zeile>";
            const std::string e = i < erwartet.size() ? erwartet[i] : "<keine Zeile>";
            if (n != e)
                unterschied = "row " + std::to_string(i) + "\n Prozedur: " + n + "\n Regel: " + e;
        }
        EXPECT_TRUE(neu == erwartet) << fall << ": " << neu.size() << " rows against " << erwartet.size() << "\n" << unterschied;
        gelistet += int(neu.size());
    }
};

TEST_F(BuchungslistenProzedurTest, EveryCaseGivesTheRowsOfItsRules)
{
    const std::vector<int> nummern = buchungenMischen(1200);
    const Buchungslistenregeln regeln(db);
    const QString leer = QStringLiteral(", null").repeated(20);
    const QList<QVariant> ansichten{0, 1, 2, 3, QVariant()};
    // The periods: one house (every house, one without bookings) or all houses.
    int gelistet = 0;
    for (const QVariant& anzeige : ansichten)
        for (int haus : {-1, 0, 1, 2, 3, 99})
            for (const QDate& ab : {QDate(2024, 3, 1), QDate(2024, 5, 20)})
                for (int letzt : {1, 4}) {
                    const SqlParams p{{QStringLiteral("H"), haus}, {QStringLiteral("D"), ab}, {QStringLiteral("A"), anzeige},
                                      {QStringLiteral("L"), letzt}};
                    vergleichen(QStringLiteral(":H, :D, :A, :L") + leer, p, regeln.liste(haus, ab, anzeige, letzt),
                                "view " + anzeige.toString().toStdString() + " house " + std::to_string(haus) + " from "
                                    + ab.toString(Qt::ISODate).toStdString(),
                                gelistet);
                }
    EXPECT_GT(gelistet, 10000);

    // The last-20 lists: every booking in lists of twenty in a shuffled order,
    // with empty places, unknown numbers and a number twice.
    std::vector<QVariant> plaetze(nummern.begin(), nummern.end());
    for (const QVariant& v : {QVariant(-1), QVariant(), QVariant(999999), QVariant(nummern[7])})
        for (int i = 0; i < 15; ++i)
            plaetze.push_back(v);
    std::shuffle(plaetze.begin(), plaetze.end(), std::mt19937(77));
    int listenZeilen = 0;
    for (size_t von = 0; von < plaetze.size(); von += 20) {
        QString args = QStringLiteral(":H, :D, :A, :L");
        // LETZT20 0 or empty both ask for the list
        const int haus = int(von % 3) - 1;
        const QVariant letzt = von % 40 ? QVariant(0) : QVariant();
        SqlParams p{{QStringLiteral("H"), haus}, {QStringLiteral("D"), QDate(2024, 5, 1)}, {QStringLiteral("L"), letzt}};
        QVariantList liste;
        for (size_t i = 0; i < 20; ++i) {
            args += QStringLiteral(", :B%1").arg(i + 1);
            liste << (von + i < plaetze.size() ? plaetze[von + i] : QVariant(-1));
            p.insert(QStringLiteral("B%1").arg(i + 1), liste.last());
        }
        for (const QVariant& anzeige : ansichten) {
            SqlParams mitAnsicht = p;
            mitAnsicht.insert(QStringLiteral("A"), anzeige);
            vergleichen(args, mitAnsicht, regeln.liste(haus, QDate(2024, 5, 1), anzeige, letzt, liste),
                        "list from place " + std::to_string(von) + " view " + anzeige.toString().toStdString(),
                        listenZeilen);
        }
    }
    EXPECT_GT(listenZeilen, 4000);
}

}

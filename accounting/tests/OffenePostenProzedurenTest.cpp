// The open-items procedures read their items in one select each. Over a mix of
// bookings that takes every branch of the row rule they must give the rows that
// the rules, written out here over the tables' rows, give.
#include "accounting/tests/BuchungsFixture.h"
#include "accounting/tests/Prozedurregeln.h"
#include "core/testing/TestSupport.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <string>
#include <vector>

using namespace domv;

namespace {

using Zeilen = std::vector<std::string>; // a row's values joined by " | "
using test::nichtNull;
using test::sqlTrim;

// The rules of the open-items lists written out over the tables' rows, to hold the
// installed procedures against. A row has the procedures' columns in their order.
class OffenePostenRegeln {
public:
    explicit OffenePostenRegeln(Database& db)
    {
        test::zeilenLesen(
            db,
            "select BNR, LBNR, SPLITNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, DATUM, TEXT, "
            "MWST, BETRAG, OPBETRAG, LASTERZEUGT, LASTBANK, BANKNRSOLL, BANKNRHABEN, GN from BUCHUNG order by BNR",
            [&](const QVariantList& z) { buchungen.insert(z[0].toInt(), z); });
        test::zeilenLesen(db, "select BNR, BETRAG, OPBETRAG from SPLITBUCH",
                          [&](const QVariantList& z) { splits.insert(z[0].toInt(), z); });
        test::zeilenLesen(db, "select ONR, KNR, KBEZ from KONTEN", [&](const QVariantList& z) {
            konten.insert({z[0].toInt(), z[1].toInt()}, z[2]);
        });
        test::zeilenLesen(db, "select ONR, KNR, BNAME, BVNAME, BSTR, BPLZORT from BEWOHNER", [&](const QVariantList& z) {
            mieter.insert({z[0].toInt(), z[1].toInt()}, adresse(z[2], z[3], sqlTrim(z[4]), sqlTrim(z[5])));
        });
        test::zeilenLesen(db,
                          "select E.ONR, E.KNR, A.ENAME, A.EVNAME, A.ESTR, A.EPLZORT from EIGENTUEMER E join EIGADR A on A.EIGNR = E.EIGNR",
                          [&](const QVariantList& z) {
                              eigentuemer.insert({z[0].toInt(), z[1].toInt()}, adresse(z[2], z[3], sqlTrim(z[4]), sqlTrim(z[5])));
                          });
        test::zeilenLesen(db, "select KNR, NAME, VORNAME, STRASSE, PLZ, ORT from LIEFERAN", [&](const QVariantList& z) {
            lieferanten.insert(z[0].toInt(), adresse(z[1], z[2], sqlTrim(z[3]), sqlTrim(z[4]) + u' ' + sqlTrim(z[5])));
        });
        test::zeilenLesen(db, "select ONR, BANKNR from OBJBANKEN", [&](const QVariantList& z) {
            hausbanken.insert({z[0].toInt(), z[1].toInt()});
        });
        test::zeilenLesen(db, "select ONR, LEVBANKNR, LEVBANKNR2 from OBJEKTE", [&](const QVariantList& z) {
            for (const QVariant& b : {z[1], z[2]})
                if (!b.isNull())
                    hausbanken.insert({z[0].toInt(), b.toInt()});
        });
        test::zeilenLesen(db, "select LBNR, ONR, DATUM, TEXT, BETRAG, OPBETRAG, BANKNR from SLEVBUCH order by LBNR",
                          [&](const QVariantList& z) { sammler.append(z); });
    }

    // One booking as an open item; nothing when it is none.
    std::optional<QVariantList> zeile(int bnr) const
    {
        const auto it = buchungen.find(bnr);
        if (it == buchungen.end() || it->at(B_OPBETRAG).isNull())
            return std::nullopt;
        const QVariantList& b = *it;
        const int artSoll = b[B_ARTSOLL].toInt(), artHaben = b[B_ARTHABEN].toInt();
        const auto debitor = [](int art) { return art >= 60 && art <= 64; };
        // the item's side: house, account, class, number text; then the counter account
        int art = 0;
        bool soll = false;
        if (debitor(artSoll))
            art = 1, soll = true;
        else if (debitor(artHaben))
            art = 1, soll = false;
        else if (artHaben == 71)
            art = 2, soll = false;
        else if (artSoll == 71)
            art = 2, soll = true;
        else
            return std::nullopt;
        // a creditor item stands in the house of its other side
        const int onr = (soll != (art == 2) ? b[B_ONRSOLL] : b[B_ONRHABEN]).toInt();
        const int knr = b[soll ? B_KSOLL : B_KHABEN].toInt();
        const QVariant kstr = b[soll ? B_KSTRSOLL : B_KSTRHABEN];
        const int knrop = b[soll ? B_KHABEN : B_KSOLL].toInt();
        QVariant gesamt = b[B_BETRAG], offen = b[B_OPBETRAG];
        if (!b[B_SPLITNR].isNull() && splits.contains(b[B_SPLITNR].toInt())) {
            gesamt = splits[b[B_SPLITNR].toInt()][1];
            offen = splits[b[B_SPLITNR].toInt()][2];
        }
        QVariant text = b[B_TEXT];
        QString bemerkung = QStringLiteral("OP");
        if (!b[B_LBNR].isNull()) {
            bemerkung = QStringLiteral("DTA");
            text = (QStringLiteral("[S] ") + text.toString()).left(70);
        } else if (!b[B_SPLITNR].isNull()) {
            bemerkung = QStringLiteral("OP..");
        }
        QVariant name, bez;
        if (art == 2) {
            name = konten.value({0, knr});
            if (konten.contains({0, knr}) && lieferanten.contains(knr))
                bez = lieferanten[knr];
        } else {
            name = konten.value({onr, knr});
            if (konten.contains({onr, knr}) && knr >= 100000 && knr <= 199999 && mieter.contains({onr, knr}))
                bez = mieter[{onr, knr}];
            if (konten.contains({onr, knr}) && knr >= 200000 && knr <= 299999 && eigentuemer.contains({onr, knr}))
                bez = eigentuemer[{onr, knr}];
            if (name.isNull())
                name = konten.value({0, knr});
        }
        const QString knrstr = (sqlTrim(kstr.isNull() ? QVariant(knr) : kstr) + u' ' + sqlTrim(name)).left(120);
        if (bez.isNull())
            bez = name;
        const bool gn = b[B_GN].toInt() == 1 || knrop == 60090;
        const QVariant last = art == 2 || b[B_LASTERZEUGT].isNull() ? QVariant(-1) : b[B_LASTERZEUGT];
        return QVariantList{b[B_BNR],
                            b[B_LBNR],
                            b[B_SPLITNR],
                            onr,
                            knr,
                            soll ? artSoll : artHaben,
                            knrstr,
                            b[B_DATUM],
                            text,
                            b[B_MWST],
                            gesamt,
                            offen,
                            offen,
                            bez,
                            last,
                            art,
                            int(gn),
                            b[B_KSOLL],
                            b[B_KHABEN],
                            artSoll,
                            artHaben,
                            b[B_BANKNRSOLL],
                            b[B_BANKNRHABEN],
                            b[B_LASTBANK],
                            soll ? artHaben : artSoll,
                            knrop,
                            bemerkung,
                            knr,
                            b[B_GN]};
    }

    // OFFENE_SOLLSTELLUNGEN of a bank: the open items of the houses that keep or collect
    // through it, then its collectives still open (in no particular order).
    Zeilen bank(int banknr, const QVariant& von, const QVariant& bis) const
    {
        const QDate ab = von.isNull() ? QDate(1900, 1, 1) : von.toDate(), bisDatum = bis.isNull() ? QDate(2999, 12, 31) : bis.toDate();
        Zeilen out;
        for (const QVariantList& b : buchungen) {
            const QDate d = b[B_DATUM].toDate();
            if (b[B_OPBETRAG].isNull() || !b[B_LBNR].isNull() || d < ab || d > bisDatum)
                continue;
            const bool offen = b[B_SPLITNR].isNull()
                ? b[B_OPBETRAG].toDouble() != 0
                : b[B_SPLITNR] == b[B_BNR] && splits.contains(b[B_BNR].toInt()) && nichtNull(splits[b[B_BNR].toInt()][2]);
            const auto z = offen ? zeile(b[B_BNR].toInt()) : std::nullopt;
            if (z && hausbanken.contains({z->at(Z_ONR).toInt(), banknr}))
                out.push_back(test::zeileAlsText(*z).toStdString());
        }
        for (const QVariantList& s : sammler) {
            const QDate d = s[2].toDate();
            if (s[6].toInt() != banknr || !nichtNull(s[5]) || d < ab || d > bisDatum)
                continue;
            out.push_back(test::zeileAlsText({s[0],
                                              s[0],
                                              QVariant(),
                                              s[1],
                                              0,
                                              0,
                                              QStringLiteral("Sammel-LEV"),
                                              s[2],
                                              s[3],
                                              0.0,
                                              s[4],
                                              s[5],
                                              s[5],
                                              QVariant(),
                                              1,
                                              1,
                                              0,
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              banknr,
                                              QVariant(),
                                              QVariant(),
                                              QStringLiteral("DTA"),
                                              QVariant(),
                                              0})
                              .toStdString());
        }
        return out;
    }

    // OFFENE_SOLLSTELLUNGEN_KONTO: the open items of one account (house 0: of every house),
    // debit or credit items alone, only in houses of a bank; by date and number.
    Zeilen konto(int onr, int knr, const QVariant& seite, const QVariant& banknr) const
    {
        std::vector<QVariantList> treffer;
        for (const QVariantList& b : buchungen) {
            const bool passt = (b[B_KSOLL].toInt() == knr && (onr == 0 || b[B_ONRSOLL].toInt() == onr))
                || (b[B_KHABEN].toInt() == knr && (onr == 0 || b[B_ONRHABEN].toInt() == onr));
            if (!passt || b[B_OPBETRAG].isNull() || !(b[B_SPLITNR].isNull() || b[B_SPLITNR] == b[B_BNR]))
                continue;
            const auto z = zeile(b[B_BNR].toInt());
            if (!z || z->at(Z_KNR).toInt() != knr || !nichtNull(z->at(Z_OPBETRAG)))
                continue;
            const double op = z->at(Z_OPBETRAG).toDouble();
            if ((seite == QStringLiteral("J") && op <= 0) || (seite == QStringLiteral("N") && op >= 0))
                continue;
            if (!banknr.isNull() && banknr.toInt() != -1 && !hausbanken.contains({z->at(Z_ONR).toInt(), banknr.toInt()}))
                continue;
            treffer.push_back(*z);
        }
        std::stable_sort(treffer.begin(), treffer.end(), [](const QVariantList& a, const QVariantList& b) {
            return std::pair(a[Z_DATUM].toDate(), a[0].toInt()) < std::pair(b[Z_DATUM].toDate(), b[0].toInt());
        });
        Zeilen out;
        for (const QVariantList& z : treffer)
            out.push_back(test::zeileAlsText(z).toStdString());
        return out;
    }

    // OFFENE_SOLLSTELLUNGEN_DIREKT: one item.
    Zeilen direkt(int bnr) const
    {
        const auto z = zeile(bnr);
        return z ? Zeilen{test::zeileAlsText(*z).toStdString()} : Zeilen{};
    }

private:
    enum {
        B_BNR,
        B_LBNR,
        B_SPLITNR,
        B_ONRSOLL,
        B_ONRHABEN,
        B_KSOLL,
        B_KHABEN,
        B_ARTSOLL,
        B_ARTHABEN,
        B_KSTRSOLL,
        B_KSTRHABEN,
        B_DATUM,
        B_TEXT,
        B_MWST,
        B_BETRAG,
        B_OPBETRAG,
        B_LASTERZEUGT,
        B_LASTBANK,
        B_BANKNRSOLL,
        B_BANKNRHABEN,
        B_GN
    };
    enum { Z_ONR = 3, Z_KNR = 4, Z_DATUM = 7, Z_OPBETRAG = 11 };

    // "Name Vorname, Straße, Ort" as the lists show an address.
    static QString adresse(const QVariant& name, const QVariant& vorname, const QString& strasse, const QString& ort)
    {
        return sqlTrim(name) + u' ' + sqlTrim(vorname) + QStringLiteral(", ") + strasse + QStringLiteral(", ") + ort;
    }

    QMap<int, QVariantList> buchungen;
    QMap<int, QVariantList> splits;
    QMap<std::pair<int, int>, QVariant> konten;
    QMap<std::pair<int, int>, QString> mieter, eigentuemer;
    QMap<int, QString> lieferanten;
    std::set<std::pair<int, int>> hausbanken;
    QList<QVariantList> sammler;
};

class OffenePostenProzedurenTest : public test::BuchungsTest {
protected:
    static constexpr int kBank2 = 6;
    // Accounts by kind: tenants with and without a tenant row or account row,
    // owners with and without an address, other debtors (one only in house 0),
    // suppliers with and without a supplier row or account.
    const QList<int> debitoren{100101, 100201, 100301, 100401, 200101, 200201, 200301, 98100, 98200};
    const QList<int> kreditoren{71001, 71002, 71003};
    const QList<int> gegenkonten{60000, 60090, 4000, 1800, 4100};

    void SetUp() override
    {
        BuchungsTest::SetUp();
        if (!db.isConnected())
            return;
        // House 2 collects through bank 5 without keeping it; house 3 keeps bank 6
        // and house 1 collects through it: bank 5's houses follow each other, bank
        // 6's leave one out.
        haeuserZweiUndDrei();
        db.execute(QStringLiteral("update OBJEKTE set LEVBANKNR2 = 5 where ONR = 2"));
        bank(3, kBank2, 1810, QStringLiteral("Volksbank"));
        db.execute(QStringLiteral("update OBJEKTE set LEVBANKNR = 6 where ONR = 1"));
        for (int onr : {1, 2, 3}) {
            konto(onr, 100101, 60);
            konto(onr, 100201, 61);
            konto(onr, 100401, 60);
            konto(onr, 200101, 62);
            konto(onr, 200201, 64);
            konto(onr, 200301, 62);
            konto(onr, 98100, 63);
            konto(onr, 4000, 1);
            konto(onr, 60000, 10);
            konto(onr, 60090, 10);
            mieter(onr, 100101, 1, QStringLiteral("J"), QStringLiteral("N"));
            mieter(onr, 100301, 1, QStringLiteral("J"), QStringLiteral("N")); // no account row in the house
            db.execute(QStringLiteral("update BEWOHNER set BNAME = 'Maier', BVNAME = 'Jörg', BSTR = 'Gartenweg 1', "
                                      "BPLZORT = '12345 Bad Anders' where ONR = :O and KNR = 100101"),
                       {{QStringLiteral("O"), onr}});
            db.execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, 200101, 1) matching (ONR, KNR)"),
                       {{QStringLiteral("O"), onr}});
            db.execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, 200201, 99) matching (ONR, KNR)"),
                       {{QStringLiteral("O"), onr}});
        }
        db.execute(QStringLiteral("update KONTEN set KBEZ = null where KNR = 100401"));
        db.execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT) "
                                  "values (1, 'Schulz', 'Eva', 'Ring 2', '54321 Neustadt')"));
        konto(0, 98200, 63);
        konto(0, 100401, 60);
        db.execute(QStringLiteral("update KONTEN set KBEZ = 'Sammelkonto' where ONR = 0 and KNR in (98200, 100401)"));
        konto(0, 71002, 71);
        db.execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT) "
                                  "values (71001, 'Dachdecker', 'Max', 'Weg 3', '10115', 'Berlin')"));
        db.commitRetaining();
    }

    // A deterministic mix of bookings over houses 0 to 3: either side may be
    // the debtor or supplier account, with any open amount (none, zero, either
    // sign), split (with an open or a closed SPLITBUCH row) or not, drawn by a
    // collective or not.
    void buchungenMischen(int anzahl)
    {
        std::mt19937 zufall(4711);
        auto eins = [&](const auto& liste) { return liste[int(zufall() % unsigned(liste.size()))]; };
        auto klasse = [](int knr) {
            if (knr >= 71000 && knr < 72000)
                return 71;
            if (knr == 100201)
                return 61;
            if (knr == 200201)
                return 64;
            if (knr >= 200000)
                return 62;
            if (knr >= 98000 && knr < 99000)
                return 63;
            if (knr >= 100000)
                return 60;
            return knr == 1800 ? 20 : knr == 4000 ? 1 : 10;
        };
        Query ins(db, QStringLiteral(
                          "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, "
                          "MWST, TEXT, OPNR, OPBETRAG, SPLITNR, LBNR, LASTERZEUGT, LASTBANK, GN) values (:BNR, :OS, :OH, :KS, :KH, "
                          ":AS, :AH, :D, :D, :B, :M, :T, :BNR, :OP, :SP, :LB, :LE, :LBK, :GN)"));
        Query split(db, QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:BNR, :B, :OP)"));
        int bnr = 1000;
        int letzterSplit = -1;
        for (int i = 0; i < anzahl; ++i) {
            ++bnr;
            const bool debitorSoll = zufall() % 2 == 0;
            const int art = int(zufall() % 10);
            int konto = art < 7 ? eins(debitoren) : eins(kreditoren);
            int gegen = eins(gegenkonten);
            if (art == 9) // neither side an open-item account
                konto = 4100;
            const int ks = debitorSoll ? konto : gegen;
            const int kh = debitorSoll ? gegen : konto;
            const int haus = int(zufall() % 4);
            const int anderesHaus = zufall() % 5 == 0 ? int(zufall() % 4) : haus;
            const double betrag = 10.0 + int(zufall() % 9000) / 10.0;
            const int op = int(zufall() % 6);
            const QVariant opBetrag = op == 0 ? QVariant() : op == 1 ? QVariant(0.0) : op == 2 ? QVariant(-betrag / 2) : QVariant(betrag);
            QVariant splitNr;
            const int s = int(zufall() % 8);
            if (s == 0) {
                split.bind(QStringLiteral("BNR"), bnr);
                split.bind(QStringLiteral("B"), betrag * 2);
                split.bind(QStringLiteral("OP"), zufall() % 3 == 0 ? QVariant(0.0) : QVariant(betrag + 5));
                split.exec();
                splitNr = bnr;
                letzterSplit = bnr;
            } else if (s == 1 && letzterSplit > 0) {
                splitNr = letzterSplit;
            }
            ins.bind(QStringLiteral("BNR"), bnr);
            ins.bind(QStringLiteral("OS"), debitorSoll ? haus : anderesHaus);
            ins.bind(QStringLiteral("OH"), debitorSoll ? anderesHaus : haus);
            ins.bind(QStringLiteral("KS"), ks);
            ins.bind(QStringLiteral("KH"), kh);
            ins.bind(QStringLiteral("AS"), klasse(ks));
            ins.bind(QStringLiteral("AH"), klasse(kh));
            ins.bind(QStringLiteral("D"), QDate(2023, 1, 1).addDays(int(zufall() % 700)));
            ins.bind(QStringLiteral("B"), betrag);
            ins.bind(QStringLiteral("M"), zufall() % 3 == 0 ? QVariant(19.0) : QVariant());
            ins.bind(QStringLiteral("T"), zufall() % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Posten %1").arg(i)));
            ins.bind(QStringLiteral("OP"), opBetrag);
            ins.bind(QStringLiteral("SP"), splitNr);
            ins.bind(QStringLiteral("LB"), zufall() % 6 == 0 ? QVariant(int(zufall() % 3) + 1) : QVariant());
            ins.bind(QStringLiteral("LE"), zufall() % 3 == 0 ? QVariant() : QVariant(int(zufall() % 2)));
            ins.bind(QStringLiteral("LBK"), zufall() % 2 == 0 ? QVariant(kBank) : QVariant());
            ins.bind(QStringLiteral("GN"), int(zufall() % 4 == 0));
            ins.exec();
        }
        db.commitRetaining();
    }

    Zeilen zeilen(const QString& sql, const SqlParams& p = {})
    {
        return test::zeilenAlsText(db, sql, p);
    }
    // The rows only one side has (empty when both have the same), for the failure message.
    static std::string unterschied(const Zeilen& neu, const Zeilen& erwartet)
    {
        std::string out;
        for (const auto& [von, zu, name] : {std::tuple{&neu, &erwartet, "nur Prozedur: "}, std::tuple{&erwartet, &neu, "nur Regel: "}})
            for (const std::string& z : *von)
                if (std::find(zu->begin(), zu->end(), z) == zu->end())
                    out += name + z + "\n";
        return out;
    }
    // The order the bank's list gives its rows in: date, house, account, number.
    static Zeilen listenOrdnung(Zeilen z)
    {
        auto schluessel = [](const std::string& zeile) {
            const QStringList w = QString::fromStdString(zeile).split(QStringLiteral(" | "));
            return std::tuple{w[7], w[3].toInt(), w[4].toInt(), w[0].toInt()};
        };
        std::stable_sort(z.begin(), z.end(), [&](const std::string& a, const std::string& b) { return schluessel(a) < schluessel(b); });
        return z;
    }
    static Zeilen sortiert(Zeilen z)
    {
        std::sort(z.begin(), z.end(), [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
        return z;
    }
};

TEST_F(OffenePostenProzedurenTest, EveryListGivesTheRowsOfItsRules)
{
    buchungenMischen(1500);
    const OffenePostenRegeln regeln(db);
    const QVariant keins;
    int gelistet = 0;
    // The bank's list: every bank, with and without a period, one open to the
    // last day there is and one that ends before it begins; its rows in the
    // list's order (the first rows are read apart from the rest).
    const QVariant letzterTag(QDate(9999, 12, 31));
    for (int bank : {kBank, kBank2, 99}) {
        for (const auto& [von, bis] : {std::pair{keins, keins}, std::pair{QVariant(QDate(2023, 6, 1)), QVariant(QDate(2024, 2, 29))},
                                       std::pair{QVariant(QDate(2023, 3, 1)), letzterTag},
                                       std::pair{QVariant(QDate(2024, 1, 1)), QVariant(QDate(2023, 12, 31))}}) {
            const SqlParams p{{QStringLiteral("B"), bank}, {QStringLiteral("V"), von}, {QStringLiteral("I"), bis}};
            const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN(:B, :V, :I)"), p);
            const Zeilen erwartet = regeln.bank(bank, von, bis);
            EXPECT_TRUE(sortiert(neu) == sortiert(erwartet)) << "bank " << bank << "\n" << unterschied(neu, erwartet);
            EXPECT_TRUE(neu == listenOrdnung(neu)) << "bank " << bank << " from " << von.toString().toStdString();
            gelistet += int(neu.size());
        }
    }
    EXPECT_GT(gelistet, 300);

    // The account lists in their order: each account, house, side and bank filter.
    int kontoZeilen = 0;
    for (int knr : debitoren + kreditoren + QList<int>{4100}) {
        for (int onr : {0, 1, 2, 3}) {
            for (const QVariant& seite : {QVariant(QStringLiteral("J")), QVariant(QStringLiteral("N")), QVariant()}) {
                for (const QVariant& bank : {QVariant(), QVariant(-1), QVariant(kBank), QVariant(kBank2)}) {
                    const SqlParams p{{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("S"), seite},
                                      {QStringLiteral("B"), bank}};
                    const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO(:O, :K, :S, :B)"), p);
                    const Zeilen erwartet = regeln.konto(onr, knr, seite, bank);
                    ASSERT_TRUE(neu == erwartet)
                        << "account " << knr << " house " << onr << " side " << seite.toString().toStdString() << " bank "
                        << bank.toString().toStdString() << "\n" << unterschied(neu, erwartet);
                    kontoZeilen += int(neu.size());
                }
            }
        }
    }
    EXPECT_GT(kontoZeilen, 300);

    // One item: every booking number, and one that does not exist.
    const Zeilen alle = zeilen(QStringLiteral("select BNR from BUCHUNG union all select 999999 from RDB$DATABASE"));
    int direkt = 0;
    for (const std::string& b : alle) {
        const SqlParams p{{QStringLiteral("B"), std::stoi(b)}};
        const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"), p);
        const Zeilen erwartet = regeln.direkt(std::stoi(b));
        ASSERT_TRUE(neu == erwartet) << "booking " << b << "\n" << unterschied(neu, erwartet);
        direkt += int(neu.size());
    }
    EXPECT_GT(direkt, 500);
}

// The fixture's own items (posted through the posting routines) come out alike too.
TEST_F(OffenePostenProzedurenTest, PostedItemsGiveTheRowsOfTheirRules)
{
    const int split = miete(400.0, 100.0, QDate(2024, 4, 1));
    buchen(kAufwand, 1, kKreditor, 71, 119.0);
    miete(300.0);
    db.commitRetaining();
    const OffenePostenRegeln regeln(db);
    const SqlParams p{{QStringLiteral("B"), kBank}};
    const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN(:B, null, null)"), p);
    EXPECT_EQ(sortiert(neu), sortiert(regeln.bank(kBank, {}, {})));
    EXPECT_FALSE(neu.empty());
    EXPECT_EQ(zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"), {{QStringLiteral("B"), split}}), regeln.direkt(split));
}

}

/*
 * Translates the settings of the journal lists into a class code and a statement on JOURNAL, then
 * sums the opened rows and formats the footer. The list type decides which code table applies, so
 * a class code has meaning only together with its listType, and klasse(), debitorKreditor() and
 * habenSaldo() need the same one. summen() delivers rounded totals, from which fuss() derives net,
 * tax and gross.
 */
#include "reports/Journalliste.h"

#include "core/Money.h"
#include "core/db/Dataset.h"
#include "reports/Listenwahl.h"

#include <QStringList>
#include <array>

namespace domv::Journalliste {

namespace {

// Rows: house kind 0 rental, 1 owners' association, 2 both; columns: the entries
// of the class combo (the class-group texts of the house kind) in their order.
constexpr std::array<std::array<int, 13>, 3> kJournal{{
    {1, 2, 1, 1, 1, 1, 4, 3, 6, 7, -1, -1, -1},
    {1, 2, 1, 1, 4, 3, 6, 7, -1, -1, -1, -1, -1},
    {1, 2, 1, 1, 1, 1, 1, 1, 4, 3, 6, 7, -1},
}};
// Parallel to kJournal cell by cell, with 10 for 2, 20 for 4, 27 for 3, 60 for 6 and 71 for 7;
// columns without an entry hold 0 instead of -1. Moving an entry in one table means moving it in
// the other.
constexpr std::array<std::array<int, 13>, 3> kNachKonten{{
    {1, 10, 1, 1, 1, 1, 20, 27, 60, 71, 0, 0, 0},
    {1, 10, 1, 1, 20, 27, 60, 71, 0, 0, 0, 0, 0},
    {1, 10, 1, 1, 1, 1, 1, 1, 20, 27, 60, 71, 0},
}};

// "FELD IN (1,2,3)" of numbers only; long lists in pieces the server accepts.
QString inListe(const QString& feld, const QList<int>& konten)
{
    // SQL has no empty IN list, so an empty range still needs a value to give a valid condition.
    if (konten.isEmpty())
        return feld + QStringLiteral(" IN (-1)");
    constexpr int kStueck = 1000;
    QStringList teile;
    for (int i = 0; i < konten.size(); i += kStueck) {
        QStringList zahlen;
        for (int k = i; k < std::min<int>(konten.size(), i + kStueck); ++k)
            zahlen << QString::number(konten[k]);
        teile << feld + QStringLiteral(" IN (") + zahlen.join(u',') + u')';
    }
    // 2500 accounts give three pieces joined by or. The brackets keep them one condition when
    // sql() appends further ones with and.
    return teile.size() == 1 ? teile.first() : u'(' + teile.join(QStringLiteral(" or ")) + u')';
}

} // namespace

int klasse(int listType, int hausArt, int eintrag)
{
    const auto& t = listType == 3 ? kNachKonten : kJournal;
    // House kind 1 with entry 4 gives 4 for the journal and 20 for the bookings by accounts; a
    // kind outside 0 to 2 uses the nearest row.
    const size_t zeile = size_t(std::clamp(hausArt, 0, 2));
    if (eintrag < 0 || eintrag >= 13)
        return listType == 3 ? 0 : -1;
    return t[zeile][size_t(eintrag)];
}

bool debitorKreditor(int listType, int klasse)
{
    return listType == 3 ? (klasse == 60 || klasse == 71) : (klasse == 6 || klasse == 7);
}

bool habenSaldo(int listType, int klasse)
{
    if (debitorKreditor(listType, klasse))
        return true;
    return listType == 3 ? (klasse == 10 || klasse == 27) : (klasse == 2 || klasse == 3);
}

QString sql(const Abfrage& a)
{
    QStringList z{QStringLiteral("select * from journal (:IONR,:KNRVON, :KNRBIS, :DTVON, :DTBIS, :BWDATUM,:KLASSE,:DOPPBU, :BNACHKONTEN)")};
    // The journal takes a booking when its debit or its credit account is in the range, while type
    // 3 tests the one account it groups by.
    if (!a.alleKlassen) {
        if (a.listType == 3)
            z << QStringLiteral("where ") + inListe(QStringLiteral("GROUPKNR"), a.konten);
        else
            z << QStringLiteral("where (") + inListe(QStringLiteral("KSOLL"), a.konten) + QStringLiteral(" or ")
                    + inListe(QStringLiteral("KHABEN"), a.konten) + u')';
    }
    // With only the select line in z the condition opens the where clause, otherwise it is added
    // with and, so it works with or without the account condition.
    const auto bedingung = [&z](const QString& text) { z << (z.size() == 1 ? QStringLiteral("where ") : QStringLiteral("and ")) + text; };
    if (a.wUngleichB)
        bedingung(QStringLiteral("DATUM<>WDATUM"));
    if (a.ohneSollstellungen)
        bedingung(QStringLiteral("(BEMERKUNG = '' or BEMERKUNG = 'LEV')"));
    const QString datum = a.wDatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM");
    if (a.listType == 3)
        z << QStringLiteral("order by GROUPKNR, ") + datum + QStringLiteral(",BNR");
    else
        z << QStringLiteral("order by ") + datum + QStringLiteral(",BNR, BELEGNR");
    return z.join(u'\n');
}

Summen summen(Dataset& ds, bool doppelt)
{
    Summen s;
    if (!ds.isOpen())
        return s;
    ds.fetchAll();
    const int bs = ds.fieldIndex(QStringLiteral("BETRAGS"));
    const int bh = ds.fieldIndex(QStringLiteral("BETRAGH"));
    const int us = ds.fieldIndex(QStringLiteral("USTSOLL"));
    const int uh = ds.fieldIndex(QStringLiteral("USTHABEN"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        s.s += ds.value(r, bs).toDouble();
        s.us += ds.value(r, us).toDouble();
        if (doppelt) {
            s.h += ds.value(r, bh).toDouble();
            s.uh += ds.value(r, uh).toDouble();
        }
    }
    // Rounded once after adding, so that binary remainders of many doubles don't reach the footer.
    s.s = Money::Round2(s.s);
    s.h = Money::Round2(s.h);
    s.us = Money::Round2(s.us);
    s.uh = Money::Round2(s.uh);
    return s;
}

Fuss fuss(const Summen& s, bool doppelt, bool habenSaldo, const QString& geld)
{
    // Adding 0.0 turns a negative zero, as from -1.0 times a balance of 0, into plain zero.
    const auto t = [&geld](double v) { return Listenwahl::betragText(Money::Round2(v) + 0.0, geld); };
    Fuss f;
    // The simple view fills only two text cells: the total goes to saldoNetto and the tax to sumH.
    if (!doppelt) {
        f.saldo = s.s;
        f.saldoNetto = t(s.s);
        f.sumH = t(s.us);
        return f;
    }
    f.sumS = t(s.s - s.us);
    f.sumH = t(s.h - s.uh);
    f.sumSMwst = t(s.us);
    f.sumHMwst = t(s.uh);
    f.sumSBrutto = t(s.s);
    f.sumHBrutto = t(s.h);
    // Debit 1190 with 190 tax and credit 595 with 95 tax give net 500, tax 95 and gross 595; with
    // habenSaldo the three balances change sign.
    const double vz = habenSaldo ? -1.0 : 1.0;
    f.saldoNetto = t(vz * ((s.s - s.us) - (s.h - s.uh)));
    f.saldoUst = t(vz * (s.us - s.uh));
    f.saldo = Money::Round2(vz * (s.s - s.h));
    f.saldoBrutto = t(f.saldo);
    return f;
}

QDate von(bool ganzerZeitraum, const QDate& von)
{
    return ganzerZeitraum ? Listenwahl::ganzVon(true) : von;
}

QDate bis(bool ganzerZeitraum, const QDate& bis)
{
    return ganzerZeitraum ? Listenwahl::ganzBis(true) : bis;
}

}

#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The planned amounts of a budget plan per cost and income account
// (KONTEN.KWBRUTTO "WIPL (neu)", KWBRUTTOALT "WIPL (alt)", RFREI1 "Kosten Vorjahr"):
// the old year's actual amounts, the proposals for accounts not planned yet and
// the raise by a percentage.
class Planbetraege {
public:
    struct Zeile {
        int knr = 0;
        QString knrStr, kbez;
        std::optional<double> wiplAlt;
        double kostenVorjahr = 0.0;
        std::optional<double> wiplNeu;
    };

    explicit Planbetraege(Database& db)
        : m_db(db)
    {
    }

    // The proposal for an account without a planned amount from the old year's
    // amount a: a itself when whole, else a rounded to the nearest whole number
    // (halves to the even one) plus 1.
    static double vorschlag(double a);
    // A planned amount raised by prozent: the whole-number part of the result
    // (99.99 raised by 3 % gives 102).
    static double erhoeht(double betrag, double prozent);

    // Recomputes the old year's amount (RFREI1) of every listed account of the
    // house, tenant side first, and proposes an amount where none is planned; one
    // unit of work.
    void neuBerechnen(int onr, const QDate& altVon, const QDate& altBis, bool wertstellung);
    // The accounts of one tab by number: owners (KBEW 'N', cost kind 1) or tenants
    // (KBEW 'J', cost kind below 3), cost and income classes.
    QList<Zeile> zeilen(int onr, bool eigentuemer);
    // Stores a typed planned amount (none: empty).
    void setzen(int onr, int knr, std::optional<double> betrag);
    // Raises the planned amounts of the accounts knrs by prozent; one unit of work.
    void erhoehen(int onr, const QList<int>& knrs, double prozent);

private:
    Database& m_db;
};

}

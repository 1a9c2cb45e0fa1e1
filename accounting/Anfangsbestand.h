#pragma once
#include "accounting/Buchungsschnittstelle.h"

#include <QDate>
#include <QString>
#include <functional>

namespace domv {

class Database;

// The opening balance of one account: a posting of the account against the
// carry-forward account 98000 of house 0 with the text "EB-Wert". It is shown
// and entered in the account's direction: positive is a debit balance, for a
// liability account (class 27) a credit balance.
class Anfangsbestand {
public:
    struct Konto {
        int onr = 0;
        int knr = 0;
        int klasse = 0;
        int bankNr = -1; // BANKNR of a bank or cash account (class 20)
    };
    enum class Ergebnis { NichtGebucht, Gebucht, Geaendert, Unveraendert, Geloescht, Behalten };

    Anfangsbestand(Database& db, Buchungsschnittstelle buchungen);

    // Finds the account's opening balance (first of either direction); without
    // one the mode is new with 0 on 31 December of the year before heute.
    void laden(const Konto& konto, const QDate& heute = QDate::currentDate());
    bool neuModus() const { return m_bnr < 0; }
    int bnr() const { return m_bnr; }
    double betrag() const { return m_betrag; }
    QDate datum() const { return m_datum; }

    // "&Buchen": posts, changes or deletes and commits. A new amount of 0 posts
    // nothing (the dialog stays open); an existing one changed to 0 is deleted
    // once loeschenBestaetigt answers the question (its text as argument) with
    // yes. A failed write rolls back and passes the error on.
    Ergebnis buchen(double betrag, const QDate& datum, const std::function<bool(const QString&)>& loeschenBestaetigt);

    // The stored amount as shown for an account of that class; kontoImHaben: the
    // account stands on the credit side (98000 on the debit side). The same
    // rule turns a shown amount into the stored one.
    static double angezeigt(double gespeichert, int klasse, bool kontoImHaben);
    static QString loeschFrage(const QDate& datum, double betrag, const QString& geldsymbol);
    static inline const QString kText = QStringLiteral("EB-Wert");

private:
    Database& m_db;
    Buchungsschnittstelle m_buchungen;
    Konto m_konto;
    int m_bnr = -1;
    bool m_kontoImHaben = false;
    double m_betrag = 0.0;
    QDate m_datum;
};

}

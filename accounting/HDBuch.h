#pragma once
#include <QString>
#include <array>

namespace domv {

class Database;

// The household-services shares (§35a) of one booking, kinds 1 to 4 (index 0 unused):
// 1 and 2 personnel costs, 3 household services, 4 craftsmen. Kinds 3 and 4 carry
// the invoice total and the material that does not count.
struct HDAnteile {
    std::array<double, 5> betrag{};
    std::array<QString, 5> text;
    std::array<double, 5> gesamt{};
    std::array<double, 5> material{};
    bool leer() const;
};

// The values of a labour field of kind 3 or 4 after leaving it.
struct HDArbeitskosten {
    double betrag = 0.0;
    double gesamt = 0.0;
    double material = 0.0;
    // The amount of the last conversion: leaving the field again unchanged converts nothing.
    double vorher = 0.0;
    bool geaendert = false;
};

// The first refusal of the OK check: the message and the control that gets the focus.
struct HDPruefung {
    QString meldung;
    QString feld; // object name; empty: the shares are accepted
    bool ok() const { return feld.isEmpty(); }
};

// What the account of the booking says for the certificate.
struct HDKontoHinweis {
    QString umlage;             // "Umlage auf Bewohner (nach m²)"
    bool nichtUmlagefaehig = false; // a heating account set to not allocable
};

namespace HDBuch {

// The shares stored for a booking (HDBUCH, in kind order).
HDAnteile laden(Database& db, int bnr);
// The shares stored for a payment date (HDBUCH.ZTNR), texts trimmed.
HDAnteile ladenZuZahlungstermin(Database& db, int ztnr);
// Replaces the stored shares of a booking: one row per kind with an amount. The
// caller ends the unit of work.
void speichern(Database& db, int bnr, const HDAnteile& a);

// Leaving the labour field of kind 3 or 4: a net amount (netto) becomes gross at
// the rate satz (0.19 for 19 %); total and material follow the booking amount.
HDArbeitskosten arbeitskostenVerlassen(double betrag, double vorher, bool netto, double satz, double buchBetrag,
                                       double gesamt, double material);
HDPruefung pruefen(const HDAnteile& a);

HDKontoHinweis kontoHinweis(Database& db, int onr, int knr, int hausArt);
QString nichtUmlagefaehigMeldung(const QString& kontoText);
// The message of the booking dialog when the booking's cost account is not allocated.
QString nurUmlagefaehigMeldung();

}

}

#pragma once
#include "core/report/ReportData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace domv {

class Database;
class TVars;

// A special allocation of an owners' association (a one-off levy, or with a
// negative amount a refund): the current owners of the house, each one's part of
// the amount by an owner-side allocation key, and the posting of one debit
// position per owner (a refund also a transfer order) as one unit of work.
class Sonderumlage {
public:
    // Status of a line: 60 takes part in the direct debit, 61 does not (both not
    // posted yet), 1 posted, 2 posted with a direct debit to be made or a transfer order made.
    struct Zeile {
        int onr = 0;
        int knr = 0;
        int enr = 0;
        QString name;
        int eignr = 0;
        bool lastJa = false;
        double gesAnt = 0.0;
        double teilAnt = 0.0;
        double betrag = 0.0;
        int status = 61;
    };
    // An owner-side key of kind 1 (by shares) or 3 (fixed amount) as the key list shows it.
    struct Schluessel {
        int nr = 0;
        QString bez, einheit;
        QString text() const; // "52 - MEA (Anteile) "
    };

    Sonderumlage(Database& db, TVars& vars)
        : m_db(db)
        , m_vars(vars)
    {
    }

    QList<Schluessel> schluessel(int onr);
    // The current owners of the house (account number ending in 00), by account.
    QList<Zeile> eigentuemer(int onr);
    // Each line's part of betrag by the key: the owner's share of the key's house
    // total, to the cent, then rounded up to a multiple of rundung (0: not rounded);
    // 0 for every line when the total is not above 0. Returns the total. A key
    // outside 50 to 99 throws (std::invalid_argument).
    double berechnen(int onr, int key, double betrag, double rundung, QList<Zeile>& zeilen);
    // Told "Whg. " and the unit number before each unit numbered above 20 is computed.
    std::function<void(const QString& text)> fortschritt;
    // "Nicht sollgestellt", "Sollgestellt", "Sollg./Lastschr. erstellt", "Sollg./Überw. erstellt".
    static QString statusText(int status, double betrag);
    // Whether the house already has special-levy debit positions of this due date and text.
    bool bereitsSollgestellt(int onr, const QDate& faellig, const QString& text);
    // The posting text of a line: "Sonderuml. " + text + ", " + name.
    static QString buchungstext(const QString& text, const QString& name);
    // Posts every line (also a part of 0) as one unit of work: an error posts
    // nothing and passes on. gesamtBetrag below 0 is a refund with a transfer order per owner.
    void sollstellen(int onr, const QDate& faellig, const QString& text, double gesamtBetrag, QList<Zeile>& zeilen);

    // The three letter texts of the settings row (for all houses).
    struct Texte {
        QString einl, abschl, abschlLev;
    };
    Texte texteLesen();
    void texteSpeichern(const Texte& t);
    // The lines as the layouts "TSonUmlDlg" and "TSonUmlBrDlg" read them
    // (source "SonUmlIBdataSet"), the letter's closing text by the owner's direct debit.
    static std::shared_ptr<report::ReportRows> berichtsZeilen(const QList<Zeile>& zeilen, double gesamtBetrag, const QDate& faellig,
                                                             const Texte& t);

private:
    Database& m_db;
    TVars& m_vars;
};

}

#pragma once
#include "core/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace domv {

class Dataset;

// The rules the case, task and call editors share, kept apart from their
// windows: the save checks, the reminder columns, the tenant and owner of a
// linked unit, the quick-text buttons, the number choice of a call and the
// statement of the case chooser.
class CrmEintragRegeln {
public:
    // ---- Save checks ------------------------------------------------------------
    enum class Feld { Keins, Betreff, Status, Typ, Erinnerung, Ende };
    struct Eingabe {
        int art = 1;            // CrmVars::Aufgabe, Anruf or Vorgang
        QString betreff;
        int status = 0;         // -1: none chosen
        int typ = 1;            // calls: -1 none chosen
        bool erinnerungAn = false;
        bool erinnerungGespeichert = false;
        int erinnerungIn = -1;  // -1: no lead time chosen
        bool endet = false;
        QDateTime start, ende;
    };
    struct Fehler {
        Feld feld = Feld::Keins;
        QString text;
        bool ok() const { return feld == Feld::Keins; }
    };
    // The first check the input fails, in the order the editors ask them.
    static Fehler Pruefen(const Eingabe& e);

    // ---- Reminder ---------------------------------------------------------------
    // ERINNERUNG and ERINNERUNG_IN as saved. Ticked: a task's reminder follows its
    // start at every save; a case or call keeps a reminder it has. Unticked: none.
    struct Erinnerung {
        QVariant zeit;
        QVariant in;
    };
    static Erinnerung BeimSpeichern(int art, bool an, int index, const QVariant& gespeichert,
                                    const QVariant& gespeichertIn, const QDateTime& faellig);

    // ---- Tenant and owner of a chosen account --------------------------------------
    // knr below 1 (picker cancelled): everything 0. An owner account (above
    // 199999) goes to EKNR, a tenant account to BKNR; in a house of both kinds
    // (objektArt 2) the other one is the unit's current account.
    struct Zuordnung {
        int enr = 0, bknr = 0, eknr = 0;
        bool bewohner = false;
    };
    static Zuordnung PersonZuordnen(int objektArt, int knr);
    // The address picker's mode for a house's management kind: 5 tenants, 6 owners, 7 both.
    static int AdressModus(int objektArt);

    // ---- Quick texts --------------------------------------------------------------
    struct QuickText {
        QString caption; // characters 1..10, trimmed; "&" before the first two
        QString text;    // from character 11 on
    };
    static QList<QuickText> QuickTexte(const QStringList& eintraege);
    // «Datum» → dd.mm.yyyy, «Zeit» → hh:nn, <br> → line break.
    static QString QuickTextAufloesen(const QString& text, const QDateTime& jetzt);

    // ---- Call numbers ----------------------------------------------------------------
    // "d: ", "p: ", "m: " entries of the contact, else of the owner (no tenant
    // account) or the tenant; empty numbers left out.
    static QStringList TelefonListe(Database& db, const QVariant& kknr, const QVariant& onr, const QVariant& bknr,
                                    const QVariant& eknr);
    // The number of an entry without its prefix.
    static QString NummerOhnePrefix(const QString& eintrag);

    // ---- Case ------------------------------------------------------------------------
    // Moves the tasks, appointments and calls of the case to house onr.
    static void HausDerAktivitaeten(Database& db, int vorgangId, int onr);
    static QString LoeschFrageVorgang(const QString& betreff);
    static QString LoeschFrageAufgabe(const QString& betreff);
    // The question when a changed item's window is closed.
    static const QString& AenderungenFrage(int art);

    // ---- Case chooser ----------------------------------------------------------------
    enum StatusFilter { NichtErledigt = 0, Erledigt = 1, AlleStatus = 2 };
    enum Zeitraum { Gesamt = 0, Letzte20 = 1, AktuellerMonat = 2, AktuellesJahr = 3 };
    struct AuswahlFilter {
        int mitarbeiter = -1; // -1 all
        int onr = -1;         // -1 all
        int status = NichtErledigt;
        int kategorie = -1;   // -1 all
        int zeitraum = Gesamt;
        QString suche;
    };
    struct Abfrage {
        QString sql;
        SqlParams params;
    };
    static Abfrage VorgangAuswahl(const AuswahlFilter& f, const QDate& heute);

    // The editors' clock (the tests set their own; empty: the system's).
    static QDateTime Jetzt();
    static void setUhr(std::function<QDateTime()> uhr);

    static const QString kMsgBetreff;
    static const QString kMsgStatus;
    static const QString kMsgTyp;
    static const QString kMsgErinnerung;
    static const QString kMsgEndzeit;
    // An appointment's end before its start, and its close and delete questions.
    static const QString kMsgEnddatum;
    static const QString kMsgAenderungenTermin;
    static const QString kMsgTerminLoeschen;
    static const QString kMsgListeLeer;
    static const QString kMsgAenderungen;
};

}

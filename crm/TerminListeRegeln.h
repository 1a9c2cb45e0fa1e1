#pragma once
#include "core/ListEntry.h"
#include "core/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace domv {

class Dataset;

// What the appointment list shows: the list's filter choices as numbers and texts.
struct TerminFilter {
    QDate von;
    QDate bis;
    int modus = 0;          // 0 house/unit, 1 owner, 2 contact
    int objekt = -1;        // house of the house choice, -1 "<alle>"
    int knr = -1;           // account of the unit choice, -1 "<alle>"
    int kontaktObjekt = -1; // house of the contact page's house choice, -1 "<alle>"
    int eig = 0;            // owner person, 0 "<alle>"
    int lief = 0;           // contact, 0 "<alle>"
    QString bearbeiter;     // empty: "<alle>"
    int anzeige = 0;        // 0 all, 1 open, 2 done
    QString suche;          // empty: no search
    bool nurGeraet = false;
    int geraetNr = 0;
    bool nurDokument = false;
    bool alleObjekte = true; // the administrator sees every house
    int verwNr = 0;
};

// Who a sent document is preselected for.
struct TerminEmpfaenger {
    int objekt = -1;
    int mieterKonto = -1;
    int eigentuemerKonto = -1;
    bool eigentuemer = false; // the owner account is the preselected person (house mode)
};

// The rules of the simple appointment list (table TERMINE), without windows.
class TerminListeRegeln {
public:
    static constexpr int Heute = 9;
    static constexpr int Morgen = 10;
    static constexpr int GesamterZeitraum = 8;
    static constexpr int EingegebenesDatum = 7;

    // The shared period names followed by "Heute" and "Morgen".
    static QStringList zeitraumListe(const QStringList& gemeinsam);
    // Dates of "Heute" and "Morgen"; false for every other choice.
    static bool eigenerZeitraum(int wahl, const QDate& heute, QDate& von, QDate& bis);
    // The message for a from date after the to date; empty when the period is fine.
    static QString datumFehler(const QDate& von, const QDate& bis);
    // The list's select (constant pieces only) and its bound values.
    static QString abfrage(const TerminFilter& f, SqlParams& params);
    // The time choices "07:00" … "18:30".
    static QStringList zeiten();
    // Short weekday of a date in the system's language (two letters).
    static QString wochentag(const QDate& d);
    // The account of a unit entry ("B 00301 Name"): its first eight characters as digits, null for "<alle>".
    static QVariant kontoAusEintrag(const QString& eintrag);
    // Account range of a house's unit choice by management kind (BSONST).
    static void kontenBereich(int objektArt, int& von, int& bis);
    // Heading of the printed list.
    static QString druckTitel(const QDate& von, const QDate& bis);
    // Preselection of a sent document in house mode from the row's account.
    static TerminEmpfaenger empfaengerAusKonto(const QVariant& knr, int objekt);
    // Preselection in owner or contact mode: the current unit's two accounts.
    static TerminEmpfaenger empfaengerAusEinheit(int enr, int objekt);
    // Whether a file opens in the built-in word processor.
    static bool textDokument(const QString& pfad);
    // Whether opening the file would run code, so the user is asked first.
    static bool ausfuehrbar(const QString& pfad);

    // The contact choice: all contacts without a house (-1); with one, the contacts
    // linked to it (supplier, contact or insurer of the house) and then its supplier
    // links. "Name, Branche Ort, Tel. Tel1".
    static EntryList kontakte(Database& db, int onr);
    // The unit choice of a house: "KNRSTR KBEZ" in the range of its management kind.
    static EntryList konten(Database& db, int onr);

    // Appends to ds (open on TERMINE) a copy of its current row for re-submission;
    // the copy's NR.
    static int wiedervorlageAnhaengen(Dataset& ds, Database& db);
    // Deletes the appointments in one unit of work: all or none.
    static void alleLoeschen(Database& db, const QList<int>& nummern);
    // Files appointment nr as an evidence record in folder ordner, deleting the
    // appointment when asked; one unit of work. The record's NR.
    static int inNachweisliste(Database& db, int nr, int ordner, bool loeschen);
};

}

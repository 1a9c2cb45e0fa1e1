#pragma once

#include "crm/TerminKalenderRegeln.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>
#include <QWidget>

class QTabWidget;
class QTreeWidget;

namespace domv {

class Database;
class TFrameScheduler;

// The CRM window's "Termine" page: five sheets ("Tagesansicht" … "Planungsansicht")
// over the one calendar frame, which moves onto the sheet shown; the calendar
// draws the appointments (series expanded) of the sheet's days around the date.
class TFrameTermine : public QWidget {
    Q_OBJECT
public:
    TFrameTermine(Database& db, QWidget* parent = nullptr);

    void RefreshTermine();
    // A new appointment with the presets (strings empty and numbers -1 where the
    // caller has nothing) in the appointment editor, stored on "Speichern"; neueNr
    // gets its NR (-1 when cancelled). True.
    static bool AddTermin(const QString& betreff, const QString& notiz, const QString& kontakt, int vorgangId, int onr,
                          int enr, int bknr, int eknr, int kknr, int* neueNr = nullptr, QWidget* parent = nullptr);
    // "Termine" of the master data: a new appointment for the handed-over ONR, ENR,
    // BKNR, EKNR and KontaktNr (missing: -1); f gets its NR. True when it was saved.
    static bool AusStammdaten(QVariantMap& f);
    // A stored appointment in the editor, then the page reloaded; true when it was
    // saved or deleted. An occurrence of a series (its start in vorkommen) first
    // asks whether this occurrence or the series opens.
    bool TerminBearbeiten(int nr, const QDateTime& vorkommen = {});
    // Deletes an appointment after its question; an occurrence of a series asks
    // "Nur diesen Termin löschen" or "Serie löschen". True when deleted.
    bool TerminLoeschen(int nr, const QDateTime& vorkommen);
    // Stores an appointment dragged to new times (an occurrence of a series becomes
    // one of its own), reloads and says when it now conflicts with another. Its NR
    // then; -1 when it is gone.
    int TerminVerschieben(int nr, const QDateTime& vorkommen, const QDateTime& beginn, const QDateTime& ende);
    // The day sheet on that day (a click on a day's number in the month view).
    void tagZeigen(const QDate& tag);
    // A double click on free time: a new appointment from there, then the page reloaded.
    bool NeuerTerminAb(const QDateTime& beginn);
    void zeigeDatum(const QDate& datum);
    int seite() const;
    void setSeite(int seite);
    QDate von() const { return m_von; }
    QDate bis() const { return m_bis; }
    // The shown occurrences as rows (day, start, end, subject, location, "Anzeigen als"); not shown.
    QTreeWidget* liste() const { return m_liste; }
    // The calendar frame with the drawn calendar, the navigator and the side list.
    TFrameScheduler* scheduler() const { return m_scheduler; }
    // The date the sheets show the days around.
    QDate datum() const { return m_datum; }

    // The bottom bar's calendar commands (TFrameTermine_Kalender.cpp): the
    // appointments with the staff member's calendar (1 towards it, 2 from it,
    // 3 both) and the open own tasks into it. A second run waits for the first.
    void OutlookSynchronisieren(int richtung);
    void dxBarButtonAufgabenSyncClick();

signals:
    // A double click on an appointment in the calendar: its NR and the occurrence's start.
    void terminDoppelklick(int nr, const QDateTime& vorkommen);
    // A double click on free time in the calendar: a new appointment from there.
    void neuerTermin(const QDateTime& beginn);

private:
    void CreateSchedulerFrame();
    void seitenWechsel();
    void navigatorGewaehlt();
    void listeFuellen();
    bool listenBereit() const;
    void kalenderLeisteErzeugen();

    Database& m_db;
    QTabWidget* m_seiten = nullptr;
    TFrameScheduler* m_scheduler = nullptr;
    QTreeWidget* m_liste = nullptr;
    QDate m_datum;
    QDate m_von;
    QDate m_bis;
    bool m_bereit = false;
    bool m_abgleichLaeuft = false;
};

}

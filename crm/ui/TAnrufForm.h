#pragma once
// "Einkommender Anruf": shows who is calling while the telephone rings, from the
// numbers kept in TAPITEL, and answers the call with "Annehmen", which starts its
// note in the own calls window.
#include "core/Telephony.h"
#include "crm/TelefonieRegeln.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace domv {

class Database;
class Dataset;
class TAnrufListeForm;

class TAnrufForm : public QWidget {
public:
    explicit TAnrufForm(Database& db, QWidget* parent = nullptr);
    ~TAnrufForm() override;

    // One event of the line, handled on the UI thread in the order of arrival.
    void TapiCallback(const Anrufereignis& e);
    void btnAnnehmenClick();

    // The state of the current call.
    bool AnrufAktiv() const { return m_zustand.aktiv(); }
    bool AngenommenFlag() const { return m_zustand.angenommen(); }
    QString Angezeigt() const { return m_angezeigt ? QStringLiteral("J") : QStringLiteral("N"); }
    const QString& Nummer() const { return m_zustand.nummer(); }
    QString AnruferName() const { return m_zustand.anrufer().name; }
    QString Kategorie() const { return m_zustand.anrufer().kategorie; }

    // The pages "Bewohner", "Eigentümer", "Kontakt/Lieferant", "Keine Nummer".
    QTabWidget* seiten() const { return m_seiten; }
    // The shown value of a field of the caller's page (BNAME, ENAME, NAME, ...).
    QString feld(const QString& name) const;

    // The own calls window that takes an answered call's note; null: none.
    std::function<TAnrufListeForm*()> anrufListe;
    // Where a call that ended unanswered goes (the missed calls).
    std::function<void(const TelefonieRegeln::VerpassterAnruf&)> verpasst;
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The window shown anew for the number (closed first when it is showing).
    void anzeigen(const QString& nummer, bool neuerAnruf);
    void schliessen();
    // FormShow: the caller's page.
    void anruferZeigen();
    void seiteFuellen(int seite, Dataset* ds);

    Database& m_db;
    TelefonieRegeln::Anrufzustand m_zustand;
    quintptr m_anruf = 0;
    bool m_angezeigt = false;
    QLabel* m_status = nullptr;
    QLabel* m_nummer = nullptr;
    QTabWidget* m_seiten = nullptr;
    QPushButton* m_annehmen = nullptr;
};

}

#pragma once
#include "crm/TerminSpeicher.h"
#include "crm/ui/CrmEintragEditor.h"

class QDateEdit;
class QTimeEdit;

namespace domv {

// "Termin": edits one appointment of the calendar — subject, place, start and end,
// whole day, "Anzeigen als", label, message, series — and what the CRM adds: the
// link to a case or a house with its tenant or owner, a contact, the staff, the
// priority, the done mark and the reminder. It works on a copy of the event; the
// caller stores it through the calendar's store when the dialog closes with OK.
class TcrmMyEditTerminForm : public CrmEintragEditor {
    Q_OBJECT
public:
    TcrmMyEditTerminForm(Tcrm_DM& dm, const TerminEreignis& ereignis, QWidget* parent = nullptr);
    ~TcrmMyEditTerminForm() override;

    // The event with the dialog's values (after OK).
    TerminEreignis ereignis() const;
    // "Löschen" was chosen (the caller deletes the appointment).
    bool loeschenGewaehlt() const { return m_loeschen; }
    // Whether a staff entry was ticked or unticked in this dialog.
    bool mitarbeiterGeaendert() const { return m_mitarbeiterGeaendert; }

    void ShowZuordnung() override;
    // "Kontakt, Bewohner oder Eigentümer auswählen".
    void cxButtonKontaktAuswahlClick();
    // "Serientyp": the series editor on the start and end shown.
    void btnRecurrenceClick();

    // A new appointment (AddTermin): the given presets; strings empty and numbers -1
    // where the caller has nothing; without a start it begins at the next half hour.
    // Stores it on OK; its NR, or -1 when cancelled.
    static int NeuerTermin(const QString& betreff, const QString& notiz, const QString& kontakt, int vorgangId, int onr,
                           int enr, int bknr, int eknr, int kknr, QWidget* parent = nullptr,
                           const QDateTime& beginnVorgabe = {});
    // Opens a stored appointment; true when it was saved or deleted.
    static bool EditTermin(int nr, QWidget* parent = nullptr);
    // "Diesen Termin öffnen": the occurrence of series nr starting at vorkommen as an
    // appointment of its own; saving leaves it out of the series and stores it in
    // its place, "Löschen" leaves it out. True when it was saved or deleted.
    static bool VorkommenBearbeiten(int nr, const QDateTime& vorkommen, QWidget* parent = nullptr);
    // The warning under the times, shown while they overlap another appointment.
    QLabel* konfliktHinweis() const { return m_konflikt; }
    static const QString kMsgSerie;

protected:
    void showEvent(QShowEvent* e) override;
    void zeigenEigene() override;
    CrmEintragRegeln::Eingabe eingabe() const override;
    void schreibenEigene() override;
    QDateTime faellig() const override;
    void fokusAuf(CrmEintragRegeln::Feld feld) override;
    QString loeschFrage() const override;

private:
    // Runs the dialog on the event and stores it on OK (or deletes it); the NR, -1 when cancelled.
    static int ausfuehren(TcrmMyEditTerminForm& f, TerminEreignis& e);
    QDateTime beginn() const;
    QDateTime ende() const;
    void ganztaegigUmschalten();
    void bearbeiten();
    void konfliktPruefen();

    QLineEdit* m_ort = nullptr;
    QDateEdit* m_beginnDatum = nullptr;
    QTimeEdit* m_beginnZeit = nullptr;
    QDateEdit* m_endeDatum = nullptr;
    QTimeEdit* m_endeZeit = nullptr;
    QCheckBox* m_ganztaegig = nullptr;
    QComboBox* m_anzeigenAls = nullptr;
    QLabel* m_serieHinweis = nullptr;
    QLineEdit* m_kontakt = nullptr;
    QPushButton* m_kontaktAuswahl = nullptr;
    QPushButton* m_serientyp = nullptr;
    QPushButton* m_hilfe = nullptr;
    QLabel* m_konflikt = nullptr;
    bool m_mitarbeiterGeaendert = false;
    // The series and occurrence an opened occurrence replaces (0: none).
    int m_serienNr = 0;
    QDateTime m_vorkommen;
};

}

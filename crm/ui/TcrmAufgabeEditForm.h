#pragma once
#include "crm/ui/CrmEintragEditor.h"

namespace domv {

// "Aufgabe": creates or edits one task (a row of AUFGABE) on the data module's
// task dataset, with its link to a case or to a house and its people.
class TcrmAufgabeEditForm : public CrmEintragEditor {
    Q_OBJECT
public:
    TcrmAufgabeEditForm(Tcrm_DM& dm, QWidget* parent = nullptr);
    ~TcrmAufgabeEditForm() override;

    // A new task; keepOpen: the dataset is the tasks page's open list. caseId -1: no case.
    // True when saved, with its ID.
    static bool NewAufgabe(bool keepOpen, const QString& betreff, const QString& notiz, int caseId, int& newId,
                           QWidget* parent = nullptr);
    // Task id, or the dataset's current row for -1; true when saved, deleted or found deleted.
    static bool EditAufgabe(int id, QWidget* parent = nullptr);

    void ShowZuordnung() override;

protected:
    void showEvent(QShowEvent* e) override;
    void zeigenEigene() override;
    void schreibenEigene() override;
    QString loeschFrage() const override;
    // The button writes without subject; a click into the e-mail choice with the task's.
    QString mailBetreffKnopf() const override { return {}; }

private:
    QComboBox* m_bestaetigung = nullptr;
    QLabel* m_serie = nullptr;
};

}

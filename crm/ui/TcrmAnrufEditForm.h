#pragma once
#include "crm/ui/CrmEintragEditor.h"

class QDateEdit;
class QTimeEdit;

namespace domv {

// "Anruf": records or edits the note of one telephone call (a row of ANRUF):
// direction, time, the party with name and number, and its link.
class TcrmAnrufEditForm : public CrmEintragEditor {
    Q_OBJECT
public:
    TcrmAnrufEditForm(Tcrm_DM& dm, QWidget* parent = nullptr);
    ~TcrmAnrufEditForm() override;

    static bool NewAnruf(bool keepOpen, int& newId, QWidget* parent = nullptr);
    static bool EditAnruf(int id, QWidget* parent = nullptr);

    void ShowZuordnung() override;
    // The party's numbers ("d: ", "p: ", "m: ").
    void FillTelefonListe();
    // "Kontakt, Bewohner oder Eigentümer auswählen".
    void kontaktAuswahl();

protected:
    void showEvent(QShowEvent* e) override;
    void zeigenEigene() override;
    CrmEintragRegeln::Eingabe eingabe() const override;
    void schreibenEigene() override;
    QDateTime faellig() const override;
    void fokusAuf(CrmEintragRegeln::Feld feld) override;

private:
    QComboBox* m_typ = nullptr;
    QDateEdit* m_datum = nullptr;
    QTimeEdit* m_zeit = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_tel = nullptr;
    QComboBox* m_telListe = nullptr;
    QPushButton* m_jetztAnrufen = nullptr;
    QPushButton* m_kontakt = nullptr;
};

}

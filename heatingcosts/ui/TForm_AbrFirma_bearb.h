// "Kontaktdaten der Abrechnungsfirma": adds or edits one heating-cost billing company.
#pragma once
#include "heatingcosts/Abrechnungsfirmen.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace domv {

class TForm_AbrFirma_bearb : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AbrFirma_bearb(Abrechnungsfirmen& firmen, QWidget* parent = nullptr);

    // The company to edit, set by the opener before showing; -1 adds a new one.
    void setFirmaId(qint16 id) { m_id = id; }
    qint16 firmaId() const { return m_id; }

    // Stores what is typed when name, street and place hold text; otherwise the
    // address message and the editor stays open. True when stored.
    bool Speichern();
    // Closing otherwise: with a change the question "Änderungen speichern?".
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Btn_AbbrechenClick();
    bool geaendert() const;
    void fehler(const QString& nummer, const QString& aktion);

    Abrechnungsfirmen& m_firmen;
    qint16 m_id = -1;
    bool m_bearbeitet = false; // a row is being edited or added
    bool m_schliessen = false; // closing decided, no question
    QLineEdit* m_firma = nullptr;
    QLineEdit* m_str = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_mail = nullptr;
    QLineEdit* m_kundenNr = nullptr;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}

// "m² Wohnfläche": the two allocation keys of a house that hold the heated and the
// hot-water area of its units, asked before each collection of the export data.
#pragma once
#include "heatingcosts/Exportdaten.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace domv {

class Database;

class TForm_qmHeiz : public QDialog {
    Q_OBJECT
public:
    explicit TForm_qmHeiz(Database& db, QWidget* parent = nullptr);

    // The house whose keys are chosen (set before the dialog is shown).
    void setHaus(const Exportdaten::Haus& haus) { m_haus = haus; }
    // Set by "&Abbruch": the collection does not go on.
    bool abgebrochen() const { return m_abbruch; }
    const Exportdaten::QmSchluessel& schluessel() const { return m_qm; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    void Btn_OKClick();
    void uebernehmen(QComboBox* combo, int& nr, QString& bez);

    Database& m_db;
    Exportdaten::Haus m_haus;
    Exportdaten::QmSchluessel m_qm;
    bool m_heizGeaendert = false;
    bool m_warmwGeaendert = false;
    bool m_abbruch = true;
    bool m_laden = false;
    QLabel* m_objekt = nullptr;
    QComboBox* m_heiz = nullptr;
    QComboBox* m_warmw = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruchKnopf = nullptr;
};

}

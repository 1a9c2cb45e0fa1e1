// "Zahlungen für Haus und Konto auswählen": the house and account filter of the
// payment planner.
#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace domv {

class TDM_2;

class THKAuswForm : public QDialog {
    Q_OBJECT
public:
    explicit THKAuswForm(TDM_2& dm2, QWidget* parent = nullptr);

    // Set before showing, read back on OK; -1 for all.
    int Haus = -1;
    int Konto = -1;

    int exec() override;
    void HausCBoxChange();
    void AuswahlClick();

    // The filter texts the planner shows: "Alle Häuser"/"Haus 007", "Alle Konten"/the account entry.
    QString hausText() const;
    QString kontoText() const;

private:
    void konten();

    TDM_2& m_dm2;
    QRadioButton* m_alleHaeuser = nullptr;
    QRadioButton* m_nurHaus = nullptr;
    QComboBox* m_haus = nullptr;    // HausCBox
    QGroupBox* m_kontoGruppe = nullptr;
    QRadioButton* m_alleKonten = nullptr;
    QRadioButton* m_nurKonto = nullptr;
    QComboBox* m_konto = nullptr;   // KtoCBox
};

}

// "Neu": the names of a new folder in a main group, or of a new main group with its
// first folder; the caller shows one of the two parts.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace domv {

class TTree_NeuDlg : public QDialog {
    Q_OBJECT
public:
    enum class Teil { Ordner, Hauptgruppe };
    explicit TTree_NeuDlg(QWidget* parent = nullptr);

    // Shows the folder part (with the group's name) or the group part.
    void zeigen(Teil teil, const QString& hauptgruppe = {});
    QString ordnerName() const;
    QString gruppenName() const;

private:
    void ordnerAnlegen();
    void gruppeAnlegen();

    Teil m_teil = Teil::Ordner;
    QGroupBox* m_ordnerGruppe = nullptr;  // GroupBoxOrdner
    QLabel* m_hauptgruppe = nullptr;      // LabelHauptgruppe
    QLineEdit* m_ordner = nullptr;        // EditOrdner
    QGroupBox* m_gruppenGruppe = nullptr; // GroupBoxHauptgruppe
    QLineEdit* m_neueGruppe = nullptr;    // EditNeueHauptgruppe
    QLineEdit* m_gruppenOrdner = nullptr; // EditNeuerOrdner
};

}

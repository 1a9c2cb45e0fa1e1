// "Vermerk": one dated note in the history of a resolution.
#pragma once
#include "settlements/Beschluesse.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace domv {

class Datumsfeld;

class TBeschlussVermerkDlg : public QDialog {
    Q_OBJECT
public:
    TBeschlussVermerkDlg(const QStringList& bearbeiter, QWidget* parent = nullptr);
    // Shows the note of the resolution (number, topic); true and the note after "&Speichern".
    bool bearbeiten(int lfdnr, const QString& thema, Beschluesse::Vermerk& v);
    void OKBtnClick();
    void setzen(int lfdnr, const QString& thema, const Beschluesse::Vermerk& v);
    Beschluesse::Vermerk vermerk() const;

private:
    Beschluesse::Vermerk m_v;
    class QLabel* m_lfdnr = nullptr;
    class QLabel* m_thema = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_bearbeiter = nullptr;
    Datumsfeld* m_datum = nullptr;
};

}

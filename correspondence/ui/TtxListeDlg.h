// "Weitere Eigenschaften..." of the list drop-downs: kind, number format, level,
// mark indent and text position (in the page dialog's unit) of the list at the
// input position. The window applies what the dialog accepted.
#pragma once
#include "correspondence/Textbefehle.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace domv {

class TtxListeDlg : public QDialog {
    Q_OBJECT
public:
    // art 2 bullets, 4 numbering; zahlformat 3–7 as the numbering choice.
    TtxListeDlg(int art, int zahlformat, const Textbefehle::Liste& liste, QWidget* parent = nullptr);
    QComboBox* artAuswahl() const { return m_art; }
    QComboBox* format() const { return m_format; }
    QSpinBox* ebene() const { return m_ebene; }
    QLineEdit* einzug() const { return m_einzug; }
    QLineEdit* textPosition() const { return m_textPosition; }
    // Checks the entries: distances as numbers from 0, the text right of the mark.
    void OKBtnClick();

    int art() const;
    int zahlformat() const;
    Textbefehle::Liste liste() const;

private:
    QComboBox* m_art = nullptr;
    QComboBox* m_format = nullptr;
    QSpinBox* m_ebene = nullptr;
    QLineEdit* m_einzug = nullptr;
    QLineEdit* m_textPosition = nullptr;
};

}

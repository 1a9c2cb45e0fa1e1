// "Tabulatoren": the tab stops of the selected paragraphs in the page dialog's unit.
#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;

namespace domv {

class TX;

class TtxTabulatorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxTabulatorDlg(TX& tx, QWidget* parent = nullptr);
    QLineEdit* position() const { return m_position; }
    QListWidget* liste() const { return m_liste; }
    // Adds the typed position; one that is no number or lies outside the text
    // width is refused with a message.
    bool SetzenClick();
    void LoeschenClick();
    void AlleLoeschenClick();
    void OKBtnClick();
    QList<int> stopps() const { return m_stopps; }

private:
    void anzeigen();
    TX& m_tx;
    QList<int> m_stopps; // twips from the left margin, ascending
    QLineEdit* m_position = nullptr;
    QListWidget* m_liste = nullptr;
};

}

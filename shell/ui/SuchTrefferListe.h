#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace domv {

class Dataset;

// The hit list of the search panel (SuchDBCtrlGrid): six hit panels over the
// hit table, each with the hit's title as a link (Such1DBMemo), its kind
// (DBText1), the column that matched (DBText2) and the text found there
// (Such2DBMemo). The current hit is the table's current row; the keys move it
// and the list keeps the focus, the memos never take it.
class SuchTrefferListe : public QFrame {
    Q_OBJECT
public:
    static constexpr int kPanels = 6;
    explicit SuchTrefferListe(QWidget* parent);

    // The table shown; nullptr shows nothing. While inactive the list does not
    // follow the table (a search fills it).
    void setDataset(Dataset* ds);
    void setAktiv(bool aktiv);
    bool aktiv() const { return m_aktiv; }
    // Shows the rows around the current one.
    void aktualisieren();
    // The text memo of the current hit (nullptr when none is shown).
    QLineEdit* aktuellerText() const;
    // The title memo of the current hit.
    QLineEdit* aktuellerTitel() const;

signals:
    // A title was clicked (any button): the current hit is the clicked one; the
    // menu goes to `wo` (the title's top-left corner moved right by the click).
    void titelGeklickt(const QPoint& wo);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Panel {
        QFrame* rahmen = nullptr;
        QLineEdit* titel = nullptr;
        QLabel* art = nullptr;
        QLabel* feld = nullptr;
        QLineEdit* text = nullptr;
    };
    void geheZu(int row);
    int panelVon(QObject* o) const;

    Panel m_panels[kPanels];
    QScrollBar* m_leiste = nullptr;
    Dataset* m_ds = nullptr;
    bool m_aktiv = false;
    int m_oben = 0;
};

}

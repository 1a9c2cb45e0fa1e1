#pragma once

#include <QDialog>

class QRadioButton;

namespace domv {

// The question an occurrence of a series asks before it is deleted or opened:
// this occurrence only, or the whole series.
class TerminSerienWahl : public QDialog {
    Q_OBJECT
public:
    enum Art { Loeschen, Oeffnen };
    enum Wahl { Abbruch = -1, Vorkommen = 0, Serie = 1 };

    TerminSerienWahl(Art art, const QString& betreff, QWidget* parent = nullptr);
    Wahl wahl() const;

    // Asks and answers the choice; Abbruch when cancelled.
    static Wahl fragen(Art art, const QString& betreff, QWidget* parent = nullptr);

private:
    QRadioButton* m_vorkommen = nullptr;
    QRadioButton* m_serie = nullptr;
};

}

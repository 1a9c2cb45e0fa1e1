// "Eine Nummer auswählen": the number of a new house (1 to 996, free among the
// houses of all administrators) or of a new unit of the current house (1 to
// 999), chosen from the free numbers.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace domv {

class Database;

class TNumAusDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNumAusDlg(Database& db, QWidget* parent = nullptr);

    // Shows the free numbers of a house (haus) or a unit of TVars.AktONR; on
    // "&Auswahl" nr becomes the chosen number and the result is true. Cancel, or
    // no free number, leaves nr as it was and gives false.
    bool Auswahl(bool haus, int& nr);

    // A number to preselect when it is free (the next unit of the house); 0: the lowest free one.
    int Vorschlag = 0;

public slots:
    void OKBtnClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Database& m_db;
    QLabel* m_titel = nullptr;
    QComboBox* m_liste = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    int m_hilfeThema = 14;
};

}

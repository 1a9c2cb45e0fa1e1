// "Objekte auswählen (Mietobjekte)": the rental houses for the income report
// over several houses, moved between an available and a chosen list.
#pragma once
#include <QDialog>

namespace domv {

class Database;
class ZweiListenAuswahl;

class THausExtAuswDlg : public QDialog {
    Q_OBJECT
public:
    THausExtAuswDlg(Database& db, QWidget* parent = nullptr);

    // The chosen houses ("005  Name, …") and how many were offered.
    QStringList gewaehlt() const;
    int angeboten() const { return m_angeboten; }
    ZweiListenAuswahl* listen() const { return m_listen; }

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    bool m_gefuellt = false;
    int m_angeboten = 0;
    ZweiListenAuswahl* m_listen;
};

}

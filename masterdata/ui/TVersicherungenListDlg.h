// "Versicherungen": the insurance contracts of one house or of all houses.
#pragma once
#include <QDialog>

class QComboBox;

namespace domv {

class Database;
class Versicherungsliste;

class TVersicherungenListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVersicherungenListDlg(Database& db, QWidget* parent = nullptr);
    ~TVersicherungenListDlg() override;

    // The house filter: -1 for "<alle>".
    int haus() const;
    Versicherungsliste& liste() { return *m_liste; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    Database& m_db;
    QComboBox* m_haus = nullptr;
    Versicherungsliste* m_liste = nullptr;
    bool m_bereit = false;
};

}

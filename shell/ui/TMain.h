#pragma once
#include <QMainWindow>

namespace domv {

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // Where the databases are; false when the user cancelled the network dialog.
    bool DatenbankPfadSetzen();
    // Connects both databases; false after the user was told why not.
    bool DatenbankOeffnen();

    QString ServerVerbindungsDatei() const;
    bool DatenbankLokal() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_opened = false;
};

}

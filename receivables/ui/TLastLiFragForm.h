// "Bestätigen": whether to print the list of the transfers or direct debits just
// created, with the choice of a page break after each bank account.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;

namespace domv {

class TLastLiFragForm : public QDialog {
    Q_OBJECT
public:
    explicit TLastLiFragForm(QWidget* parent = nullptr);

    // Ueberweisungen: transfers, else direct debits. True for "&Ja".
    bool Execute(bool Ueberweisungen);
    // "Seitenvorschub nach neuem Bankkonto": the callers start a new page per bank account.
    bool seitenvorschub() const;

protected:
    void changeEvent(QEvent* e) override;
    void done(int r) override;

private:
    void vorschubSpeichern();

    QCheckBox* m_vorschub = nullptr; // CheckBox1
    QLabel* m_zeile1 = nullptr;      // Label1
    QLabel* m_zeile2 = nullptr;      // Label2
};

}

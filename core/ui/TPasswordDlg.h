// "Kennwort-Dialog Verwalter" / "Kennwort-Dialog Administrator": the password
// prompt before a guarded function.
#pragma once
#include "core/Login.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    // True when no password is stored or the prompt accepted the input.
    bool Abfrage(bool altesZuerst, bool administrator, const QString& gespeichert);
    // The accepted input (empty when nothing was asked).
    QString Eingabe;

public slots:
    void BtnWeiterClick();

private:
    // Object names: LabelPrompt, LabelAdmin, EditKennwort, BtnWeiter, BtnAbbruch.
    QLabel* m_prompt = nullptr;
    QLabel* m_adminNote = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_gespeichert;
    Login::Versuche m_versuche{3};
};

}

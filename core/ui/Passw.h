#pragma once
#include "core/Login.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace domv {

// The password prompt before a guarded function (administrator or administrator-data variant).
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    // True when no password is stored or the prompt accepted the input.
    bool Abfrage(bool altesZuerst, bool administrator, const QString& gespeichert);
    // The accepted input (empty when nothing was asked).
    QString Eingabe;

    QLabel* LabelPrompt = nullptr;
    QLabel* LabelAdmin = nullptr;
    QLineEdit* EditKennwort = nullptr;
    QPushButton* BtnWeiter = nullptr;
    QPushButton* BtnAbbruch = nullptr;

public slots:
    void BtnWeiterClick();

private:
    QString m_gespeichert;
    Login::Versuche m_versuche{3};
};

// Entry of a new password, twice.
class TNewPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNewPasswordDlg(QWidget* parent = nullptr);

    bool Administrator = false; // set by the caller before exec()
    QString NeuesKennwort;      // after "OK"

    QLabel* LabelInfo = nullptr;
    QLabel* LabelNeu = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BtnSpeichern = nullptr;
    QPushButton* BtnAbbruch = nullptr;

public slots:
    void BtnSpeichernClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// The information page of the very first start.
class TPasswFirstDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswFirstDlg(bool mitCrm, QWidget* parent = nullptr);
    QStackedWidget* Seiten = nullptr; // "crm" and "nocrm"
    QPushButton* BtnWeiter = nullptr;
};

}

// "Lerneintrag bearbeiten": the text and posting text of one learned entry.
#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace domv {

class Lerndatei;

class TOnlBLernBearbeitenForm : public QDialog {
    Q_OBJECT
public:
    TOnlBLernBearbeitenForm(Lerndatei& lerndatei, QWidget* parent = nullptr);

    int NR = 0;
    void setLerntext(const QString& text);
    void setBuchungstext(const QString& text);
    QString lerntext() const;
    QString buchungstext() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OKBtnClick();

    Lerndatei& m_lerndatei;
    QLineEdit* m_lerntext = nullptr; // EditLerntext
    QLineEdit* m_buchText = nullptr; // EditBuchText
    QPushButton* m_ok = nullptr;     // OKBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
};

}
